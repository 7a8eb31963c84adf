// The platform's writing thread: a program that writes a large output a block at a time
// (CARDBOOK's reports, tarnwick's exports) hands each full block to it and builds the next
// ones meanwhile, so that the system copies blocks into the file while the program makes
// the next. The thread holds a few blocks, which it writes one after the other in the order
// they were handed, each whole, without waiting for the program between two of them; it
// touches nothing but the blocks and the descriptors they go to, and never stops the
// program. A block's outcome goes back to the writer that handed it over, whose next step
// acts on a failure as on a write of its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The most blocks in the thread's hand at once. A writer that hands its blocks from a ring
// of buffers may fill a buffer again once this many blocks were handed after it.
inline constexpr std::size_t blocksInHand = 3;

// What identifies a block handed to the thread, in the order they were handed (1 for the
// first); 0 for a block the caller wrote itself.
using BlockTicket = std::uint64_t;

// Hands the block to the thread, to be written whole to the descriptor after the blocks in
// hand before it, waiting first while the thread holds blocksInHand of them. The block's
// bytes must stay as they are, and outcome where it is, until the block is written (its
// ticket settled, or blocksInHand more blocks handed); a failure's errno then goes into
// outcome, at a later call of this or of settleBlockWrite on the program's own thread.
// Returns 0, handing nothing over, when the system gives no thread (as under a limit of
// the address space): the caller then writes the block itself.
// With startWriteback, the thread also starts the writeback of the file's blocks to the
// device, for a new file that will be renamed over an old one: ext4 flushes such a file's
// blocks at the rename, all at once while the program waits, and they then go beside the
// program's work instead. A file that takes a new name is better left to the kernel.
BlockTicket startBlockWrite(int descriptor, std::string_view block, int& outcome,
                            bool startWriteback = false);

// Waits until every block in hand is written and its outcome given.
void settleBlockWrite();
// Waits until the block of the ticket, and every block handed before it, is written and
// its outcome given (at once for ticket 0).
void settleBlockWrite(BlockTicket ticket);
