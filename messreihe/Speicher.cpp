// The program's own operator new: large blocks ask the kernel for transparent huge pages. Most
// of a long run's time is the kernel handing the series' growing store fresh pages; where huge
// pages are given on request (the "madvise" setting, Debian's default), a fresh page is 2 MiB
// instead of 4 KiB, and filling ten million values takes a quarter of the page faults.
// Everything else is plain malloc and free, so nothing changes where huge pages are not offered.

#include <sys/mman.h>

#include <cstdlib>
#include <new>

namespace {

constexpr std::size_t kGrosseSeite = std::size_t{2} << 20U;

// A large block starts on a huge page's bound and fills whole huge pages, so that its first
// bytes get one too: a block from plain malloc began up to 2 MiB before the first bound, and a
// batch that fills only its first megabyte got none.
void* grossBelegen(std::size_t groesse) {
  const std::size_t ganz = (groesse + kGrosseSeite - 1) / kGrosseSeite * kGrosseSeite;
  void* block = nullptr;
  if (ganz < groesse || posix_memalign(&block, kGrosseSeite, ganz) != 0) {
    return nullptr;
  }
  madvise(block, ganz, MADV_HUGEPAGE);  // refused where huge pages are not offered: no matter
  return block;
}

void* belege(std::size_t groesse) {
  for (;;) {
    void* block =
        groesse >= kGrosseSeite ? grossBelegen(groesse) : std::malloc(groesse == 0 ? 1 : groesse);
    if (block != nullptr) {
      return block;
    }
    const std::new_handler behandler = std::get_new_handler();
    if (behandler == nullptr) {
      throw std::bad_alloc();
    }
    behandler();
  }
}

}  // namespace

void* operator new(std::size_t groesse) { return belege(groesse); }
void* operator new[](std::size_t groesse) { return belege(groesse); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t /*groesse*/) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t /*groesse*/) noexcept { std::free(block); }

// The nothrow forms too: the library's default ones may take their memory elsewhere (a
// sanitizer's allocator), which the plain delete above must not be handed.
void* operator new(std::size_t groesse, const std::nothrow_t& /*kein*/) noexcept {
  try {
    return belege(groesse);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t groesse, const std::nothrow_t& /*kein*/) noexcept {
  try {
    return belege(groesse);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void operator delete(void* block, const std::nothrow_t& /*kein*/) noexcept { std::free(block); }
void operator delete[](void* block, const std::nothrow_t& /*kein*/) noexcept { std::free(block); }
