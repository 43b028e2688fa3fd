// Installed fonts and text measures, through Qt's font database. Every size is a
// pixel size (QFont::setPixelSize).
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>

#include <cmath>
#include <map>
#include <thread>
#include <tuple>

#include "platform/Fonts.h"
#include "platform/GardeBoiteAOutils.h"
#include "platform/SuiviDessins.h"
#include "platform/qt/QtFonts.h"

namespace platform {

namespace {

bool IsSystemName(const std::string& name) {
    return name.empty() || QString::fromStdString(name).compare("System", Qt::CaseInsensitive) == 0;
}

// Families that are metric-compatible stand-ins for well-known fonts: when the
// system resolves one of these names to one of its stand-ins, the name counts as
// installed (texts lay out the same). A mere look-alike fallback does not count.
const std::map<QString, QStringList>& MetricSubstitutes() {
    static const std::map<QString, QStringList> table = {
        {"arial", {"Liberation Sans", "Arimo"}},
        {"helvetica", {"Liberation Sans", "Arimo", "Nimbus Sans", "Nimbus Sans L", "TeX Gyre Heros"}},
        {"times new roman", {"Liberation Serif", "Tinos"}},
        {"times", {"Liberation Serif", "Tinos", "Nimbus Roman", "Nimbus Roman No9 L", "TeX Gyre Termes"}},
        {"courier new", {"Liberation Mono", "Cousine"}},
        {"courier", {"Liberation Mono", "Cousine", "Nimbus Mono PS", "Nimbus Mono L", "TeX Gyre Cursor"}},
        {"arial narrow", {"Liberation Sans Narrow"}},
        {"calibri", {"Carlito"}},
        {"cambria", {"Caladea"}},
    };
    return table;
}

// Text measures need a font database, which needs the GUI application. Without one
// (command-line tools) the measures fall back on a plain estimate.
bool HaveGui() { return QGuiApplication::instance() != nullptr; }

// Whether the font database holds the family, or resolves it to a metric-compatible
// stand-in.
bool FontInstalled(const std::string& name) {
    QString family = QString::fromStdString(name);
    for (const QString& f : QFontDatabase::families())
        if (f.compare(family, Qt::CaseInsensitive) == 0) return true;
    auto it = MetricSubstitutes().find(family.toLower());
    if (it == MetricSubstitutes().end()) return false;
    QFont probe(family);
    QString resolved = QFontInfo(probe).family();
    if (resolved.compare(family, Qt::CaseInsensitive) == 0) return true;
    for (const QString& s : it->second)
        if (resolved.compare(s, Qt::CaseInsensitive) == 0) return true;
    return false;
}

using Key = std::tuple<std::string, int, bool, bool>;
using Cache = std::map<Key, QFontMetricsF>;

// The thread that starts the process (the static objects are made on it): the one
// the application runs on.
const std::thread::id kFilPrincipal = std::this_thread::get_id();

// One QFontMetricsF per font, per thread (QFontMetricsF is not shared between
// threads). The main thread's cache is never destroyed: destroying fonts after the
// application (at the end of the process) is not allowed. Another thread's ends with
// the thread, while the application lives.
Cache& CacheDuFil() {
    if (std::this_thread::get_id() == kFilPrincipal) {
        static auto* principal = new Cache();
        return *principal;
    }
    thread_local Cache cache;
    return cache;
}

// "System" is keyed by the application font of the moment, which the application may
// change.
const QFontMetricsF& MetricsOf(const FontSpec& font) {
    Cache* cache = &CacheDuFil();
    std::string name = IsSystemName(font.name) ? "\x01System " + QGuiApplication::font().key().toStdString()
                                               : font.name;
    Key key{std::move(name), PixelSize(font.size), font.bold, font.italic};
    auto it = cache->find(key);
    if (it == cache->end()) it = cache->emplace(std::move(key), QFontMetricsF(MakeQFont(font))).first;
    return it->second;
}

} // namespace

int PixelSize(double size) {
    if (!(size > 0) || !std::isfinite(size)) return 12;
    double r = std::round(size);
    if (r < 1) return 1;
    if (r > 4096) return 4096;
    return static_cast<int>(r);
}

QFont MakeQFont(const FontSpec& font) {
    NoterDessin(AppelDessin::Police);
    return ServiceBoiteAOutils([&] {
        QFont f = IsSystemName(font.name) ? QGuiApplication::font() : QFont(QString::fromStdString(font.name));
        f.setPixelSize(PixelSize(font.size));
        f.setBold(font.bold);
        f.setItalic(font.italic);
        f.setUnderline(font.underline);
        return f;
    });
}

bool FontExists(const std::string& name) {
    NoterDessin(AppelDessin::Police);
    if (IsSystemName(name)) return true;
    if (!HaveGui()) return false;
    return ServiceBoiteAOutils([&] { return FontInstalled(name); });
}

std::vector<std::string> FontNames() {
    NoterDessin(AppelDessin::Police);
    std::vector<std::string> names;
    if (!HaveGui()) return names;
    ServiceBoiteAOutils([&] {
        for (const QString& f : QFontDatabase::families()) {
            if (QFontDatabase::isPrivateFamily(f)) continue;
            names.push_back(f.toStdString());
        }
    });
    return names;
}

namespace {

StringWidthMetric& Metric() {
    static StringWidthMetric m;
    return m;
}

} // namespace

StringWidthMetric SetStringWidthMetric(StringWidthMetric metric) {
    StringWidthMetric old = std::move(Metric());
    Metric() = std::move(metric);
    return old;
}

double StringWidth(const std::string& text, const FontSpec& font) {
    NoterDessin(AppelDessin::Mesure);
    if (Metric()) return Metric()(text, font);
    if (!HaveGui()) return 0.6 * PixelSize(font.size) * static_cast<double>(QString::fromStdString(text).size());
    return ServiceBoiteAOutils([&] { return MetricsOf(font).horizontalAdvance(QString::fromStdString(text)); });
}

double TextAscent(const FontSpec& font) {
    NoterDessin(AppelDessin::Mesure);
    if (!HaveGui()) return 0.8 * PixelSize(font.size);
    return ServiceBoiteAOutils([&] { return MetricsOf(font).ascent(); });
}

double TextDescent(const FontSpec& font) {
    NoterDessin(AppelDessin::Mesure);
    if (!HaveGui()) return 0.2 * PixelSize(font.size);
    return ServiceBoiteAOutils([&] { return MetricsOf(font).descent(); });
}

double TextHeight(const FontSpec& font) {
    NoterDessin(AppelDessin::Mesure);
    if (!HaveGui()) return 1.15 * PixelSize(font.size);
    return ServiceBoiteAOutils([&] { return MetricsOf(font).lineSpacing(); });
}

} // namespace platform
