#pragma once
#include <string>
#include <string_view>

// Files the player takes from the game or hands to it. Natively they are files in the save
// folder, where the player can see them. The browser has no such folder: a file to take is
// offered as a download, and a file to hand over is picked in the browser's own file dialog and
// arrives a moment later, between frames.
namespace FileExchange {

// Whether files travel through the browser (download and file dialog) rather than a folder.
bool InBrowser();
// Browser: offers `bytes` as a download named `name`. False where there is no browser.
bool Offer(const std::string& name, std::string_view bytes);
// Browser: opens the file dialog. False where there is no browser.
bool AskForFile();
// The file the player picked since the last call, as a path the game can read, or empty.
std::string TakePicked();

}  // namespace FileExchange
