#pragma once

namespace yomika::web {

// The saved data lives in /data, in the page's memory, and the page's script keeps a copy of
// that folder in the browser's IndexedDB (loaded before the game starts). From here on, every
// write a store commits asks the page to copy the folder there again; a copy the browser
// refuses (its storage full) is kept waiting and tried again, as a full disk is.
void watchStoreCommits();

}  // namespace yomika::web
