// Movable global and local memory. A block moves on every reallocation, so a stale
// pointer never survives unnoticed; locking gives its current address.
#include "platform/kernel/faults.h"
#include "platform/kernel/handle_table.h"
#include "platform/win16.h"

#include <algorithm>
#include <cstring>

namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    DWORD size = 0;
    int locks = 0;
};

std::unique_ptr<std::byte[]> NewBytes(DWORD size, bool zero) {
    // A size of 0 still gets one byte, so that locking an empty block gives an address and not the
    // null that means failure.
    std::unique_ptr<std::byte[]> p(new std::byte[size ? size : 1]);  // uninitialised unless zero
    if (zero) std::memset(p.get(), 0, size);
    return p;
}

// Global and local handles live in separate ranges so that one is never taken for the other.
kernel::HandleTable<Block>& Globals() {
    static kernel::HandleTable<Block> table(0x0100);
    return table;
}
kernel::HandleTable<Block>& Locals() {
    static kernel::HandleTable<Block> table(0x0001);
    return table;
}

// Returns 0 when the table has no handle left; the new block is then freed with its unique_ptr.
HANDLE Alloc(kernel::HandleTable<Block>& table, UINT flags, DWORD bytes) {
    auto block = std::make_unique<Block>();
    block->bytes = NewBytes(bytes, flags & GMEM_ZEROINIT);
    block->size = bytes;
    return table.add(std::move(block));
}

LPVOID Lock(kernel::HandleTable<Block>& table, HANDLE h) {
    Block* b = table.get(h);
    if (!b) return nullptr;
    ++b->locks;
    return b->bytes.get();
}

// Returns TRUE while locks remain: after two locks the first unlock gives TRUE and the second
// FALSE. FALSE also answers an unknown handle or a block that is not locked, so the count never
// drops below zero.
BOOL Unlock(kernel::HandleTable<Block>& table, HANDLE h) {
    Block* b = table.get(h);
    if (!b || b->locks == 0) return FALSE;
    return --b->locks > 0;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, DWORD bytes) {
    if (kernel::ShouldFail(kernel::Fault::GlobalAlloc)) return 0;
    return Alloc(Globals(), flags, bytes);
}

LPVOID GlobalLock(HGLOBAL h) {
    if (kernel::ShouldFail(kernel::Fault::GlobalLock)) return nullptr;
    return Lock(Globals(), h);
}

BOOL GlobalUnlock(HGLOBAL h) { return Unlock(Globals(), h); }

HGLOBAL GlobalReAlloc(HGLOBAL h, DWORD bytes, UINT flags) {
    if (kernel::ShouldFail(kernel::Fault::GlobalReAlloc)) return 0;
    Block* b = Globals().get(h);
    // A locked block moves only when the caller passes GMEM_MOVEABLE, since moving it ends the
    // life of the addresses Lock gave out.
    if (!b || (b->locks > 0 && !(flags & GMEM_MOVEABLE))) return 0;
    auto moved = NewBytes(bytes, flags & GMEM_ZEROINIT);
    // Copies what fits in both sizes: growing from 10 to 16 bytes keeps 10, and the last 6 are
    // zero only with GMEM_ZEROINIT. The handle and its lock count stay the same.
    std::memcpy(moved.get(), b->bytes.get(), std::min(bytes, b->size));
    b->bytes = std::move(moved);
    b->size = bytes;
    return h;
}

// Returns 0 on success and the handle itself when it named no block.
HGLOBAL GlobalFree(HGLOBAL h) { return Globals().remove(h) ? 0 : h; }

DWORD GlobalSize(HGLOBAL h) {
    Block* b = Globals().get(h);
    return b ? b->size : 0;
}

HLOCAL LocalAlloc(UINT flags, UINT bytes) {
    // The fault check comes before any work, so an injected failure leaves the table as it was.
    if (kernel::ShouldFail(kernel::Fault::LocalAlloc)) return 0;
    return Alloc(Locals(), flags, bytes);
}

LPVOID LocalLock(HLOCAL h) {
    if (kernel::ShouldFail(kernel::Fault::LocalLock)) return nullptr;
    return Lock(Locals(), h);
}

BOOL LocalUnlock(HLOCAL h) { return Unlock(Locals(), h); }

HLOCAL LocalFree(HLOCAL h) { return Locals().remove(h) ? 0 : h; }
