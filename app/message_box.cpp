// Message boxes: SDL's simple box unless a test put its own function in place.
#include "app/message_box.hpp"

#include <SDL.h>

#include <mutex>
#include <string>
#include <utility>

#include "app/app.hpp"

namespace bw::launcher {

namespace {

// Shows boxes through a function that can be swapped while the program runs; boxLock guards the
// swap and the copy taken for each box.
std::mutex boxLock;
MessageBoxFunction& boxFunction() {
    static MessageBoxFunction function;
    return function;
}

}  // namespace

void setMessageBoxFunction(MessageBoxFunction function) {
    std::lock_guard guard(boxLock);
    boxFunction() = std::move(function);
}

void showMessageBox(BoxKind kind, std::string_view text) {
    MessageBoxFunction function;
    {
        // Copied under the lock but called outside it: a function that shows another box or
        // replaces itself would otherwise lock boxLock twice on one thread.
        std::lock_guard guard(boxLock);
        function = boxFunction();
    }
    if (function) {
        function(kind, text);
        return;
    }
    // A string_view need not end in a null character, which SDL's C string must.
    const std::string message(text);
    SDL_ShowSimpleMessageBox(kind == BoxKind::Error ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION,
                             kLauncherName, message.c_str(), nullptr);
}

}  // namespace bw::launcher
