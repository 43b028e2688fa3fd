#pragma once
// Runs a gesture that may start a drag and takes the drag as it starts: while the
// drag's own event loop runs, the formats of the data it offers are kept and the drag
// is cancelled, so that the test goes on. Works for any widget that starts its drag
// with QDrag::exec.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace testsupport {

struct DragIntercepte {
    int nombre = 0;            // drags started by the gesture
    QStringList formats;       // the data formats of the last one
    QByteArray donnees;        // its data in the format asked for, if any
};

inline DragIntercepte InterceptionDrag(QObject* racine, const std::function<void()>& geste,
                                      const QString& format = QString()) {
    DragIntercepte r;
    auto releve = [&] {
        for (QDrag* d : racine->findChildren<QDrag*>()) {
            if (d->property("intercepte").toBool() || d->mimeData() == nullptr) continue;
            d->setProperty("intercepte", true);
            ++r.nombre;
            r.formats = d->mimeData()->formats();
            if (!format.isEmpty()) r.donnees = d->mimeData()->data(format);
            QDrag::cancel();
        }
    };
    QTimer veille;
    veille.setInterval(1);
    QObject::connect(&veille, &QTimer::timeout, releve);
    veille.start();
    geste();
    QApplication::processEvents();
    veille.stop();
    // A drag whose own loop ended before the timer's turn (a loaded machine) is still
    // this gesture's: it is counted here, not by the next gesture.
    releve();
    return r;
}

} // namespace testsupport
