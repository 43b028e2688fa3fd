/*
 * Moves text and pictures to and from Qt's clipboard, with replaceable hooks that take over text
 * only. Each hook is tested on its own, so reading can be hooked while writing still reaches Qt.
 * Without a GUI application, unhooked reads give empty, false or null and writes do nothing.
 */
#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/Picture.h"
#include "platform/qt/QtGraphics.h"

namespace platform {

namespace {

ClipboardHooks& Hooks() {
    static ClipboardHooks h;
    return h;
}

QClipboard* System() { return QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr; }

} // namespace

std::string ClipboardText() {
    if (Hooks().text) return Hooks().text();
    QClipboard* c = System();
    return c ? c->text().toStdString() : std::string();
}

bool ClipboardTextAvailable() {
    // With a hook, availability means non-empty text, so the hook runs in full for this answer.
    if (Hooks().text) return !Hooks().text().empty();
    QClipboard* c = System();
    if (!c) return false;
    const QMimeData* data = c->mimeData();
    return data && data->hasText();
}

void SetClipboardText(const std::string& text) {
    if (Hooks().setText) {
        Hooks().setText(text);
        return;
    }
    if (QClipboard* c = System()) c->setText(QString::fromStdString(text));
}

void SetClipboardPicture(const Picture& picture) {
    if (QClipboard* c = System()) c->setImage(ToQImage(picture));
}

bool ClipboardPictureAvailable() {
    QClipboard* c = System();
    if (!c) return false;
    const QMimeData* data = c->mimeData();
    return data && data->hasImage();
}

std::shared_ptr<Picture> ClipboardPicture() {
    constexpr int kCoteMax = 10000;
    QClipboard* c = System();
    if (!c) return nullptr;
    const QImage image = c->image();
    // The limit applies per side, before conversion: 10000 x 10000 passes, 10001 x 1 gives null.
    if (image.isNull() || image.width() > kCoteMax || image.height() > kCoteMax) return nullptr;
    return FromQImage(image);
}

// The previous hooks are handed back, so a caller can reinstall them later.
ClipboardHooks SetClipboardHooks(ClipboardHooks hooks) {
    ClipboardHooks old = std::move(Hooks());
    Hooks() = std::move(hooks);
    return old;
}

} // namespace platform
