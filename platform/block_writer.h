// The platform's writing thread: a program that writes a large output a block at a time
// (CARDBOOK's reports, tarnwick's exports) hands each full block to it and builds the next
// one meanwhile, so that the system copies one block into the file while the program makes
// the next. The thread writes one block at a time and touches nothing but the block and
// the descriptor it goes to; it never stops the program. A block's outcome goes back to the
// writer that handed it over, whose next step acts on a failure as on a write of its own.
#pragma once

#include <string_view>

// Hands the block to the thread, to be written whole to the descriptor once the block in
// hand before it is written. The block's bytes must stay as they are, and outcome where it
// is, until the block is settled; a failure's errno then goes into outcome. Returns false,
// handing nothing over, when the system gives no thread (as under a limit of the address
// space): the caller then writes the block itself.
// With startWriteback, the thread also starts the writeback of the file's blocks to the
// device, for a new file that will be renamed over an old one: ext4 flushes such a file's
// blocks at the rename, all at once while the program waits, and they then go beside the
// program's work instead. A file that takes a new name is better left to the kernel.
bool startBlockWrite(int descriptor, std::string_view block, int& outcome,
                     bool startWriteback = false);

// Waits until the block in hand, if any, is written and its outcome given.
void settleBlockWrite();
