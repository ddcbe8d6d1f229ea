// A large block about to be filled from start to end (a file's bytes as they are read, a
// step's records of a million shapes) costs the first touch of each of its pages, and on
// a virtual machine clearing a fresh huge page can take milliseconds. While a
// TPagesAhead lives, helper threads fault the block's pages in from its start, so that
// the one filling it mostly finds them ready. The helpers never write to the block: what
// has been written there stays as it is, whoever gets to a page first.
#pragma once

#include <cstddef>
#include <memory>

namespace tarvok {

class TPagesAhead {
public:
    // Does nothing for a block of a few huge pages, or where the system cannot fault pages
    // in without writing to them.
    TPagesAhead(void* ABlock, size_t ABytes);
    // Stops the helpers (each ends the page it is at) and waits for them.
    ~TPagesAhead();
    TPagesAhead(const TPagesAhead&) = delete;
    TPagesAhead& operator=(const TPagesAhead&) = delete;

private:
    struct TShared;
    std::unique_ptr<TShared> m_shared;
};

} // namespace tarvok
