#pragma once

#include <string>

namespace yomika::test {

// SQLite's own file layer with faults on demand: while it lives it is the default file layer
// of every connection opened in this process, and it fails writes or syncs of any of their
// files as a full or failing disk would. One at a time.
class FaultyDisk {
public:
    enum class Fault {
        none,
        writeFails,  // every write: an I/O error
        diskFull,    // every write, and every new page of a journal's index: the disk is full
        syncFails,   // every sync: an I/O error (the writes themselves go through)
        deadDisk,    // every read, write and new page of a journal's index: an I/O error
        // The first write whose bytes hold the text given to inject() fails, as a write fails
        // now and then; later ones go through.
        oneWriteOfText,
    };

    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void inject(Fault fault, std::string text = {});
    void heal() { inject(Fault::none); }
    // The writes and syncs refused since the last inject().
    [[nodiscard]] int refused() const;
};

}  // namespace yomika::test
