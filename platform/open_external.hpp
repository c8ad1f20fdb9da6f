// Handing a folder to the user's file browser and a web page to the user's web browser.
#pragma once

#include <filesystem>
#include <string_view>

namespace bw::platform {

// Shows the folder in the file browser; whether that worked isn't reported.
void openFolder(const std::filesystem::path& folder);

// Opens the page in the web browser when the address begins with "https://"; answers whether the
// browser was asked. Any other address is refused without doing anything.
bool openUrl(std::string_view url);

}  // namespace bw::platform
