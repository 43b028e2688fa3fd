#pragma once
// The system clipboard: plain text and pictures. By default it is the Qt
// application's clipboard; the application (or a test) may plug in its own.
// Call from the GUI thread.
#include <functional>
#include <memory>
#include <string>

namespace platform {

class Picture;

std::string ClipboardText();
bool ClipboardTextAvailable();
void SetClipboardText(const std::string& text);
// Puts a picture's pixels on the clipboard (a vector picture is rendered first).
void SetClipboardPicture(const Picture& picture);
// The clipboard holds a picture.
bool ClipboardPictureAvailable();
// The clipboard's picture as a 32-bit bitmap; nullptr when there is none or it is
// larger than 10000 pixels on a side.
std::shared_ptr<Picture> ClipboardPicture();

struct ClipboardHooks {
    std::function<std::string()> text;              // read the text
    std::function<void(const std::string&)> setText;  // write a text
};
// Replaces the text side of the clipboard; empty functions restore the system's.
// Returns the previous hooks.
ClipboardHooks SetClipboardHooks(ClipboardHooks hooks);

} // namespace platform
