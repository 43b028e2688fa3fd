/*
 * Fits text to a width using the surface's own DrawString, StringWidth and TextHeight. Every
 * measure is taken in the current font, so the text settings must be in place before the call.
 * Height is not limited: lines run down as far as the text needs.
 */
#include "platform/Graphics.h"

#include <vector>

#include "platform/Texte.h"

namespace platform {

namespace {

// The longest head of `text` that, followed by an ellipsis, fits in `width`.
std::string Condensed(Graphics& g, const std::string& text, double width) {
    static const std::string ellipsis = "\xE2\x80\xA6";  // …
    std::vector<char32_t> cps = CodePoints(text);
    // One code point goes before the first measure, so the caller tests first whether the whole
    // text fits. Cutting code points rather than bytes keeps UTF-8 characters whole.
    while (!cps.empty()) {
        cps.pop_back();
        std::string head = FromCodePoints(cps) + ellipsis;
        if (g.StringWidth(head) <= width) return head;
    }
    return g.StringWidth(ellipsis) <= width ? ellipsis : std::string();
}

// The lines of a paragraph broken at spaces so that each fits in `width` when it can.
void WrapParagraph(Graphics& g, const std::string& para, double width, std::vector<std::string>& lines) {
    std::vector<std::string> words = Split(para, " ");
    std::string line;
    // A flag rather than line.empty(), so that an empty first word still gets its joining space.
    bool started = false;
    for (const std::string& w : words) {
        if (!started) {
            line = w;
            started = true;
            continue;
        }
        std::string longer = line + " " + w;
        if (g.StringWidth(longer) <= width) {
            line = std::move(longer);
        } else {
            lines.push_back(line);
            line = w;
        }
    }
    // Runs even for an empty paragraph, which thus keeps a blank line.
    lines.push_back(line);
}

} // namespace

void Graphics::DrawString(const std::string& text, double x, double y, double wrapWidth, bool condense) {
    // Written as a negation so that NaN also takes the one-line path.
    if (!(wrapWidth > 0)) {
        DrawString(text, x, y);
        return;
    }
    if (condense) {
        DrawString(StringWidth(text) <= wrapWidth ? text : Condensed(*this, text, wrapWidth), x, y);
        return;
    }
    std::vector<std::string> lines;
    // "\r\n" goes first; otherwise each would become two breaks and add a blank line.
    std::string normalized = ReplaceAllExact(ReplaceAllExact(text, "\r\n", "\n"), "\r", "\n");
    for (const std::string& para : Split(normalized, "\n")) WrapParagraph(*this, para, wrapWidth, lines);
    double step = TextHeight();
    // With y 20 and a step of 15, the baselines are 20, 35, 50.
    for (size_t i = 0; i < lines.size(); ++i) DrawString(lines[i], x, y + step * static_cast<double>(i));
}

} // namespace platform
