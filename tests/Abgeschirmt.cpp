// Runs a command as a careless parent would: SIGPIPE blocked and SIGCHLD ignored, both of which
// a child inherits across exec. The end-to-end tests must pass under it all the same.

#include <unistd.h>

#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: messwerte-abgeschirmt PROGRAM [ARGUMENT]...\n", stderr);
    return 2;
  }
  sigset_t pipe;
  sigemptyset(&pipe);
  sigaddset(&pipe, SIGPIPE);
  sigprocmask(SIG_BLOCK, &pipe, nullptr);
  std::signal(SIGCHLD, SIG_IGN);
  execv(argv[1], argv + 1);
  std::perror("execv");
  return 127;
}
