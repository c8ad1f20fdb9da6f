// The launcher's message boxes, through one replaceable function so tests never meet a real box.
#pragma once

#include <functional>
#include <string_view>

namespace bw::launcher {

enum class BoxKind { Information, Error };

// (kind, text); the title is always "BRAMWICK Launcher".
using MessageBoxFunction = std::function<void(BoxKind kind, std::string_view text)>;

void showMessageBox(BoxKind kind, std::string_view text);

// Replaces how boxes are shown (tests); an empty function goes back to SDL's box.
void setMessageBoxFunction(MessageBoxFunction function);

}  // namespace bw::launcher
