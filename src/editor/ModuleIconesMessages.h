#pragma once
// The information and caution icons of the message views, drawn in a square.
#include <QPainter>
#include <QRect>

namespace ModuleIconesMessages {
// Kind 1 information, 2 caution; anything else draws nothing.
void Dessiner(QPainter& p, const QRect& r, int type);
}
