#include "core/CObjectStream.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

#include "core/App.h"
#include "core/CAssertion.h"
#include "core/CObjectCreator.h"
#include "platform/ArcShape.h"
#include "platform/Cede.h"
#include "platform/CurveShape.h"
#include "platform/FigureShape.h"
#include "platform/Graphics.h"
#include "platform/Group2D.h"
#include "platform/OvalShape.h"
#include "platform/Picture.h"
#include "platform/PixmapShape.h"
#include "platform/RectShape.h"
#include "platform/RoundRectShape.h"
#include "platform/StringShape.h"

CObjectStream::CObjectStream(const std::string& texte) {
    try {
        memBlock_ = std::make_unique<platform::MemoryBlock>(texte.size());
    } catch (const std::bad_alloc&) {
        ErreurDetectee();
        return;
    }
    memBlock_->SetStringValue(0, texte);
    stream_ = std::make_unique<platform::BinaryStream>(*memBlock_);
    stream_->LittleEndian = false;
    if (stream_->LastErrorCode() != 0) ErreurDetectee();
}

CObjectStream::~CObjectStream() { Close(); }

bool CObjectStream::AnErrorOccurred() const {
    return erreur_ || !memBlock_ || !stream_ || stream_->LastErrorCode() != 0;
}

std::string CObjectStream::GetStreamText() const { return estFerme_ ? texteFinal_ : std::string(); }

void CObjectStream::Close() {
    if (estFerme_) return;
    bool enErreur = AnErrorOccurred();
    if (stream_) stream_->Close();
    if (enErreur || !memBlock_) texteFinal_.clear();
    else texteFinal_ = memBlock_->StringValue(0, memBlock_->Size());
    estFerme_ = true;
}

void CObjectStream::ErreurDetectee() {
    erreur_ = true;
    Close();
}

void CObjectStream::VerificationOperation() {
    if (stream_ && stream_->LastErrorCode() != 0) ErreurDetectee();
}

int64_t CObjectStream::OctetsRestants() const {
    if (!stream_ || estFerme_) return 0;
    return stream_->Length() - stream_->Position();
}

// ---- typed values ----

void CObjectStream::WriteLong(int32_t v) {
    if (estFerme_) return;
    stream_->WriteUInt32(static_cast<uint32_t>(v));
    VerificationOperation();
}

int32_t CObjectStream::ReadLong() {
    if (estFerme_) return 0;
    if (OctetsRestants() < 4) { ErreurDetectee(); return 0; }
    int32_t v = static_cast<int32_t>(stream_->ReadUInt32());
    VerificationOperation();
    return erreur_ ? 0 : v;
}

void CObjectStream::WriteDouble(double v) {
    if (estFerme_) return;
    stream_->WriteDouble(v);
    VerificationOperation();
}

double CObjectStream::ReadDouble() {
    if (estFerme_) return 0.0;
    if (OctetsRestants() < 8) { ErreurDetectee(); return 0.0; }
    double v = stream_->ReadDouble();
    VerificationOperation();
    return erreur_ ? 0.0 : v;
}

void CObjectStream::WriteBoolean(bool v) {
    if (estFerme_) return;
    stream_->WriteBoolean(v);
    VerificationOperation();
}

bool CObjectStream::ReadBoolean() {
    if (estFerme_) return false;
    if (OctetsRestants() < 1) { ErreurDetectee(); return false; }
    bool v = stream_->ReadBoolean();
    VerificationOperation();
    return erreur_ ? false : v;
}

void CObjectStream::WriteText(const std::string& t) {
    if (estFerme_) return;
    // The count is a Long: a text that it cannot hold cannot be stored.
    if (t.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max())) { ErreurDetectee(); return; }
    stream_->WriteLong(static_cast<int32_t>(t.size()));
    stream_->Write(t);
    VerificationOperation();
}

std::string CObjectStream::ReadText() {
    if (estFerme_) return {};
    if (OctetsRestants() < 4) { ErreurDetectee(); return {}; }
    int32_t n = stream_->ReadLong();
    // A negative count is refused like a count beyond the bytes left.
    if (n < 0 || OctetsRestants() < n) { ErreurDetectee(); return {}; }
    std::string s = stream_->Read(n);
    VerificationOperation();
    return erreur_ ? std::string() : s;
}

void CObjectStream::WriteColor(platform::Color c) {
    if (estFerme_) return;
    stream_->WriteUInt8(c.red);
    stream_->WriteUInt8(c.green);
    stream_->WriteUInt8(c.blue);
    VerificationOperation();
}

platform::Color CObjectStream::ReadColor() {
    if (estFerme_) return {};
    if (OctetsRestants() < 3) { ErreurDetectee(); return {}; }
    platform::Color c;
    c.red = stream_->ReadUInt8();
    c.green = stream_->ReadUInt8();
    c.blue = stream_->ReadUInt8();
    VerificationOperation();
    return erreur_ ? platform::Color() : c;
}

// ---- arrays ----

namespace {

// Writes elements first..last (the array's upper bound) after their count.
template <typename T, typename Ecrire>
void EcrireTableau(CObjectStream& s, const std::vector<T>& values, int32_t first, Ecrire ecrire) {
    // A negative first index names elements that do not exist: the count would then
    // announce more elements than are written.
    CAssertion::CodeCorrect(first >= 0, CodeAssertion::kPrecondition);
    int64_t last = static_cast<int64_t>(values.size()) - 1;
    int64_t count = last - first + 1;
    if (count < 0) count = 0;
    s.WriteLong(static_cast<int32_t>(count));
    for (int64_t i = first; i <= last; ++i) {
        ecrire(values[static_cast<size_t>(i)]);
        platform::Cede();
    }
}

// Reads a count, then that many elements placed from index `first` on. Nothing is
// reserved from the count: each element is appended only once its own read has
// checked the bytes left, so a damaged count cannot make the reader allocate more
// than the stream holds.
template <typename T, typename Lire>
std::vector<T> LireTableau(CObjectStream& s, bool ferme, int32_t first, Lire lire) {
    std::vector<T> r(first > 0 ? static_cast<size_t>(first) : 0, T());
    if (ferme) return r;
    int32_t k = s.ReadLong();
    if (s.AnErrorOccurred()) return r;
    for (int64_t i = 1; i <= k; ++i) {
        r.push_back(lire());
        if (s.AnErrorOccurred()) break;
        platform::Cede();
    }
    return r;
}

} // namespace

void CObjectStream::WriteBooleanArray(const std::vector<bool>& values, int32_t first) {
    if (estFerme_) return;
    EcrireTableau(*this, values, first, [this](bool v) { WriteBoolean(v); });
}

void CObjectStream::WriteDoubleArray(const std::vector<double>& values, int32_t first) {
    if (estFerme_) return;
    EcrireTableau(*this, values, first, [this](double v) { WriteDouble(v); });
}

void CObjectStream::WriteLongArray(const std::vector<int32_t>& values, int32_t first) {
    if (estFerme_) return;
    EcrireTableau(*this, values, first, [this](int32_t v) { WriteLong(v); });
}

std::vector<bool> CObjectStream::ReadBooleanArray(int32_t first) {
    return LireTableau<bool>(*this, estFerme_, first, [this] { return ReadBoolean(); });
}

std::vector<double> CObjectStream::ReadDoubleArray(int32_t first) {
    return LireTableau<double>(*this, estFerme_, first, [this] { return ReadDouble(); });
}

std::vector<int32_t> CObjectStream::ReadLongArray(int32_t first) {
    return LireTableau<int32_t>(*this, estFerme_, first, [this] { return ReadLong(); });
}

// ---- object records ----

namespace {
// Counts one more level of nested records for as long as it lives.
struct Niveau {
    int& p;
    explicit Niveau(int& q) : p(q) { ++p; }
    ~Niveau() { --p; }
    Niveau(const Niveau&) = delete;
    Niveau& operator=(const Niveau&) = delete;
};
} // namespace

void CObjectStream::WriteObject(const IStreamObject* object) {
    if (estFerme_) return;
    if (!object) { ErreurDetectee(); return; }
    std::string id = object->GetClassID();
    if (id.empty()) { ErreurDetectee(); return; }
    // Records nested deeper than a reader accepts (or an object that holds itself)
    // could never be read back: the writing fails instead.
    if (profondeurObjets_ >= kProfondeurMax) { ErreurDetectee(); return; }
    WriteText(id);
    if (estFerme_) return;
    // Place-holder for the content length, back-patched once the content is written.
    stream_->WriteLong(0);
    int64_t start = stream_->Position();
    {
        Niveau niveau(profondeurObjets_);
        object->WriteData(*this);
    }
    if (estFerme_) return;
    int64_t end = stream_->Position();
    stream_->SetPosition(start - 4);
    stream_->WriteLong(static_cast<int32_t>(end - start));
    stream_->SetPosition(end);
    VerificationOperation();
}

IStreamObjectPtr CObjectStream::ReadObject(const std::string& expectedClassID) {
    if (estFerme_) return nullptr;
    std::string id = ReadText();
    if (id.empty() || (!expectedClassID.empty() && expectedClassID != id)) {
        ErreurDetectee();
        return nullptr;
    }
    return ReadObjectContent(id);
}

IStreamObjectPtr CObjectStream::ReadObjectOf(const std::vector<std::string>& acceptedClassIDs) {
    if (estFerme_) return nullptr;
    std::string id = ReadText();
    bool accepte = false;
    for (const std::string& a : acceptedClassIDs)
        if (!a.empty() && a == id) accepte = true;
    if (!accepte) {
        ErreurDetectee();
        return nullptr;
    }
    return ReadObjectContent(id);
}

IStreamObjectPtr CObjectStream::ReadObjectContent(const std::string& id) {
    int32_t longueur = ReadLong();
    if (erreur_) return nullptr;
    int64_t start = stream_->Position();
    // Records nested deeper than any document holds are refused, so that a damaged
    // stream cannot make the readers recurse without bound.
    if (!App::createurObjet || profondeurObjets_ >= kProfondeurMax) { ErreurDetectee(); return nullptr; }
    IStreamObjectPtr object;
    {
        Niveau niveau(profondeurObjets_);
        object = App::createurObjet->NewObject(id, this);
    }
    if (!object) { ErreurDetectee(); return nullptr; }
    // The object must have read exactly its content, no less and no more.
    if (estFerme_ || stream_->Position() != start + longueur) { ErreurDetectee(); return nullptr; }
    if (stream_->LastErrorCode() != 0) { ErreurDetectee(); return nullptr; }
    return object;
}

// ---- labels ----

void CObjectStream::WriteLabel(const std::string& name) { WriteText("<label:" + name + ">"); }

bool CObjectStream::ReadLabel(const std::string& name) {
    if (estFerme_) return false;
    if (OctetsRestants() < 4) return false;
    int64_t p = stream_->Position();
    int32_t n = stream_->ReadLong();
    // A count that does not fit in the bytes left is no label: the stream is left as it was.
    if (n < 0 || OctetsRestants() < n) { stream_->SetPosition(p); return false; }
    std::string s = stream_->Read(n);
    VerificationOperation();
    if (erreur_) return false;
    if (s == "<label:" + name + ">") return true;
    stream_->SetPosition(p);
    return false;
}

// ---- pictures ----

void CObjectStream::WriteImage(const platform::Picture& image) {
    int w = image.Width();
    int h = image.Height();
    // A picture without pixels is written 0 x 0, the one pixel-less size a reader takes.
    if (w <= 0 || h <= 0) w = h = 0;
    WriteLong(w);
    WriteLong(h);
    WriteLong(image.Transparent);

    // A picture without pixel access (a vector picture) is stored as the pixels of
    // its drawing into a fresh 32-bit bitmap of its size.
    const platform::Picture* source = &image;
    std::shared_ptr<platform::Picture> copie;
    if (!image.HasRGBSurface()) {
        copie = platform::Picture::NewPicture(w, h, 32);
        bool dessinee = false;
        if (copie) {
            copie->Transparent = image.Transparent;
            // The drawing reaches the pixels when the graphics is released.
            std::unique_ptr<platform::Graphics> g = copie->NewGraphics();
            if (g) {
                g->DrawPicture(image, 0, 0);
                dessinee = true;
            }
        }
        if (!copie || !dessinee || !copie->HasRGBSurface()) { ErreurDetectee(); return; }
        source = copie.get();
    }

    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            WriteColor(source->Pixel(x, y));
            platform::Cede();
        }
        platform::Cede();
        if (estFerme_) return;   // every further write would be ignored
    }
}

std::shared_ptr<platform::Picture> CObjectStream::ReadImage() {
    const int32_t w = ReadLong();
    const int32_t h = ReadLong();
    const int32_t t = ReadLong();
    if (w < 0 || h < 0) { ErreurDetectee(); return nullptr; }
    // One side 0 and the other not is no picture any writer makes: such a record is
    // damaged, and its pixel loop would turn up to 2^31 times over no pixel at all.
    if ((w == 0) != (h == 0)) { ErreurDetectee(); return nullptr; }
    // The pixels take 3 bytes each: a size that the bytes left cannot hold is refused
    // before any picture is made, so a damaged size never allocates a huge bitmap.
    const int64_t pixels = static_cast<int64_t>(w) * static_cast<int64_t>(h);
    if (pixels > OctetsRestants() / 3) { ErreurDetectee(); return nullptr; }
    std::shared_ptr<platform::Picture> image = platform::Picture::NewPicture(w, h, 32);
    if (!image) { ErreurDetectee(); return nullptr; }
    image->Transparent = t;
    if (!image->HasRGBSurface()) { ErreurDetectee(); return nullptr; }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            image->SetPixel(x, y, ReadColor());
            platform::Cede();
        }
        platform::Cede();
        if (erreur_) break;   // the picture is discarded with its group
    }
    return image;
}

// ---- vector shapes ----

namespace {

constexpr const char* kGroup2D = "Group2D";
constexpr const char* kPixmapShape = "PixmapShape";

// The ten kinds, in the order of their one-byte codes (1 to 10).
constexpr const char* kGenres[] = {"Object2D",   "Group2D",   "StringShape",    "RectShape",   "CurveShape",
                               "FigureShape", "OvalShape", "RoundRectShape", "PixmapShape", "ArcShape"};

// The record of a curve takes 118 bytes.
constexpr int64_t kOctetsCourbe = 118;

// The most specific kind of a shape: the first class it belongs to, in this order.
const char* GenreDe(const platform::Object2D& o) {
    using namespace platform;
    if (dynamic_cast<const ArcShape*>(&o)) return kGenres[9];
    if (dynamic_cast<const OvalShape*>(&o)) return kGenres[6];
    if (dynamic_cast<const RoundRectShape*>(&o)) return kGenres[7];
    if (dynamic_cast<const PixmapShape*>(&o)) return kGenres[8];
    if (dynamic_cast<const Group2D*>(&o)) return kGenres[1];
    if (dynamic_cast<const StringShape*>(&o)) return kGenres[2];
    if (dynamic_cast<const RectShape*>(&o)) return kGenres[3];
    if (dynamic_cast<const CurveShape*>(&o)) return kGenres[4];
    if (dynamic_cast<const FigureShape*>(&o)) return kGenres[5];
    return kGenres[0];
}

// An order outside 0 to 2 stands as 0.
int OrdreValide(int32_t ordre) { return (ordre >= 0 && ordre <= 2) ? ordre : 0; }

} // namespace

// A value of a shape record, within kValeurMaxForme. A drawing computed from a larger
// one could overflow, and an infinite offset would not read back as written: both
// sides bring such a value to the bound, so that a drawing (or an earlier file) that
// holds one is still written and read, and reads back as it was written. A NaN means
// nothing as a place or a size: the writer puts 0, the reader refuses the record.
namespace {
double DansLesBornesDeForme(double v) {
    return std::clamp(v, -CObjectStream::kValeurMaxForme, CObjectStream::kValeurMaxForme);
}
} // namespace

void CObjectStream::WriteDoubleForme(double v) { WriteDouble(std::isnan(v) ? 0.0 : DansLesBornesDeForme(v)); }

double CObjectStream::ReadDoubleForme() {
    const double v = ReadDouble();
    if (erreur_) return 0.0;
    if (std::isnan(v)) {
        ErreurDetectee();
        return 0.0;
    }
    return DansLesBornesDeForme(v);
}

void CObjectStream::WriteObject2D(const platform::Object2D& o) {
    WriteDoubleForme(o.Border);
    WriteColor(o.BorderColor);
    WriteDoubleForme(o.BorderWidth);
    WriteDoubleForme(o.Fill);
    WriteColor(o.FillColor);
    WriteDoubleForme(o.Rotation);
    WriteDoubleForme(o.Scale);
    WriteDoubleForme(o.X());
    WriteDoubleForme(o.Y());
}

void CObjectStream::ReadObject2D(platform::Object2D& o) {
    o.Border = ReadDoubleForme();
    o.BorderColor = ReadColor();
    o.BorderWidth = ReadDoubleForme();
    o.Fill = ReadDoubleForme();
    o.FillColor = ReadColor();
    o.Rotation = ReadDoubleForme();
    o.Scale = ReadDoubleForme();
    o.SetX(ReadDoubleForme());
    o.SetY(ReadDoubleForme());
}

void CObjectStream::WriteRectShape(const platform::RectShape& s) {
    WriteObject2D(s);
    WriteDoubleForme(s.Width);
    WriteDoubleForme(s.Height);
}

void CObjectStream::ReadRectShape(platform::RectShape& s) {
    ReadObject2D(s);
    s.Width = ReadDoubleForme();
    s.Height = ReadDoubleForme();
}

void CObjectStream::WriteOvalShape(const platform::OvalShape& s) {
    WriteRectShape(s);
    WriteLong(s.Segments);
}

void CObjectStream::ReadOvalShape(platform::OvalShape& s) {
    ReadRectShape(s);
    s.Segments = ReadLong();
}

void CObjectStream::WriteArcShape(const platform::ArcShape& s) {
    WriteOvalShape(s);
    WriteDoubleForme(s.ArcAngle);
    WriteDoubleForme(s.StartAngle);
}

void CObjectStream::ReadArcShape(platform::ArcShape& s) {
    ReadOvalShape(s);
    s.ArcAngle = ReadDoubleForme();
    s.StartAngle = ReadDoubleForme();
}

void CObjectStream::WriteRoundRectShape(const platform::RoundRectShape& s) {
    WriteRectShape(s);
    WriteDoubleForme(s.CornerWidth);
    WriteDoubleForme(s.CornerHeight);
    WriteLong(s.Segments);
}

void CObjectStream::ReadRoundRectShape(platform::RoundRectShape& s) {
    ReadRectShape(s);
    s.CornerWidth = ReadDoubleForme();
    s.CornerHeight = ReadDoubleForme();
    s.Segments = ReadLong();
}

void CObjectStream::WriteStringShape(const platform::StringShape& s) {
    WriteObject2D(s);
    WriteBoolean(s.Bold);
    WriteBoolean(s.Italic);
    WriteBoolean(s.Underline);
    WriteText(s.Text);
    WriteText(s.TextFont);
    WriteDoubleForme(s.TextSize);
}

void CObjectStream::ReadStringShape(platform::StringShape& s) {
    ReadObject2D(s);
    s.Bold = ReadBoolean();
    s.Italic = ReadBoolean();
    s.Underline = ReadBoolean();
    s.Text = ReadText();
    s.TextFont = ReadText();
    s.TextSize = ReadDoubleForme();
}

void CObjectStream::WriteCurveShape(const platform::CurveShape& s) {
    WriteObject2D(s);
    WriteLong(OrdreValide(s.Order));
    WriteDoubleForme(s.ControlX(0));
    WriteDoubleForme(s.ControlY(0));
    WriteDoubleForme(s.ControlX(1));
    WriteDoubleForme(s.ControlY(1));
    WriteLong(s.Segments);
    WriteDoubleForme(s.X2);
    WriteDoubleForme(s.Y2);
}

void CObjectStream::ReadCurveShape(platform::CurveShape& s) {
    // The start point is set first (moving the start moves the whole curve), then
    // the control points and the end point, so that every value lands as stored.
    ReadObject2D(s);
    s.Order = OrdreValide(ReadLong());
    s.SetControlX(0, ReadDoubleForme());
    s.SetControlY(0, ReadDoubleForme());
    s.SetControlX(1, ReadDoubleForme());
    s.SetControlY(1, ReadDoubleForme());
    s.Segments = ReadLong();
    s.X2 = ReadDoubleForme();
    s.Y2 = ReadDoubleForme();
}

void CObjectStream::WriteFigureShape(const platform::FigureShape& s) {
    WriteObject2D(s);
    const int n = s.Count();
    WriteLong(n);
    for (int i = 0; i < n; ++i) {
        std::shared_ptr<platform::CurveShape> courbe = s.Item(i);
        if (!courbe) { ErreurDetectee(); return; }
        WriteCurveShape(*courbe);
        platform::Cede();
    }
}

void CObjectStream::ReadFigureShape(platform::FigureShape& s) {
    ReadObject2D(s);
    const int32_t n = ReadLong();
    if (erreur_) return;
    // Every curve takes its full record: a count that the bytes left cannot hold is
    // refused before any curve is made.
    if (n > 0 && n > OctetsRestants() / kOctetsCourbe) { ErreurDetectee(); return; }
    for (int32_t i = 0; i < n; ++i) {
        auto courbe = std::make_shared<platform::CurveShape>();
        CAssertion::ObjetExistant(courbe, CodeAssertion::kCreation);
        ReadCurveShape(*courbe);
        s.Insert(i, courbe);
        platform::Cede();
        if (erreur_) return;
    }
}

void CObjectStream::WritePixMapShape(const platform::PixmapShape& s) {
    // A pixmap without picture has no record to write.
    if (!s.Image) { ErreurDetectee(); return; }
    WriteImage(*s.Image);
    WriteDoubleForme(s.X());
    WriteDoubleForme(s.Y());
    WriteDoubleForme(s.Scale);
}

std::shared_ptr<platform::PixmapShape> CObjectStream::ReadPixMapShape() {
    std::shared_ptr<platform::Picture> image = ReadImage();
    if (!image) return nullptr;
    auto s = std::make_shared<platform::PixmapShape>(image);
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    s->SetX(ReadDoubleForme());
    s->SetY(ReadDoubleForme());
    s->Scale = ReadDoubleForme();
    return s;
}

// ---- groups ----

void CObjectStream::WriteGroup2D(const platform::Group2D* group) { WriteGroup2DAt(group, 1, false); }

void CObjectStream::WriteGroup2DNew(const platform::Group2D* group) { WriteGroup2DAt(group, 1, true); }

void CObjectStream::WriteGroup2DAt(const platform::Group2D* group, int depth, bool compact) {
    if (estFerme_) return;
    if (!group) { ErreurDetectee(); return; }
    if (compact) WriteIDclass2D(kGroup2D);
    else WriteText(kGroup2D);
    const int n = group->Count();
    WriteLong(n);
    for (int i = 0; i < n; ++i) {
        platform::Object2DPtr item = group->Item(i);
        if (!item) { ErreurDetectee(); return; }
        const std::string genre = GenreDe(*item);
        // A group nested deeper than a reader accepts (or a group that holds itself)
        // could never be read back: the writing fails instead.
        if (genre == kGroup2D && depth >= kProfondeurMax) { ErreurDetectee(); return; }
        if (compact) WriteIDclass2D(genre);
        else WriteText(genre);
        WriteItem(*item, genre, depth);
        platform::Cede();
    }
    VerificationOperation();
}

void CObjectStream::WriteItem(const platform::Object2D& item, const std::string& genre, int depth) {
    using namespace platform;
    if (genre == "ArcShape") WriteArcShape(static_cast<const ArcShape&>(item));
    else if (genre == "OvalShape") WriteOvalShape(static_cast<const OvalShape&>(item));
    else if (genre == "RoundRectShape") WriteRoundRectShape(static_cast<const RoundRectShape&>(item));
    else if (genre == kPixmapShape) WritePixMapShape(static_cast<const PixmapShape&>(item));
    else if (genre == kGroup2D) WriteGroup2DAt(static_cast<const Group2D*>(&item), depth + 1, false);
    else if (genre == "StringShape") WriteStringShape(static_cast<const StringShape&>(item));
    else if (genre == "RectShape") WriteRectShape(static_cast<const RectShape&>(item));
    else if (genre == "CurveShape") WriteCurveShape(static_cast<const CurveShape&>(item));
    else if (genre == "FigureShape") WriteFigureShape(static_cast<const FigureShape&>(item));
    else WriteObject2D(item);
}

std::shared_ptr<platform::Group2D> CObjectStream::ReadGroup2D() { return ReadGroup2DAt(1); }

namespace {
// A new empty shape of a kind read into by its record reader.
template <typename S>
std::shared_ptr<S> NouvelleForme() {
    auto s = std::make_shared<S>();
    CAssertion::ObjetExistant(s, CodeAssertion::kCreation);
    return s;
}
} // namespace

std::shared_ptr<platform::Group2D> CObjectStream::ReadGroup2DAt(int depth) {
    using namespace platform;
    if (estFerme_) return nullptr;
    if (ReadText() != kGroup2D) { ErreurDetectee(); return nullptr; }
    const int32_t n = ReadLong();
    if (erreur_) return nullptr;
    auto groupe = NouvelleForme<Group2D>();
    // Each item reads at least its kind name, so the loop ends at the latest when
    // the bytes run out: a stream in error gives an empty kind name, refused below.
    for (int64_t i = 1; i <= n; ++i) {
        const std::string genre = ReadText();
        Object2DPtr item;
        if (genre == kGroup2D && depth < kProfondeurMax) {
            item = ReadGroup2DAt(depth + 1);
        } else if (genre == kPixmapShape) {
            item = ReadPixMapShape();
        } else if (genre == "Object2D") {
            auto s = NouvelleForme<Object2D>(); ReadObject2D(*s); item = s;
        } else if (genre == "RectShape") {
            auto s = NouvelleForme<RectShape>(); ReadRectShape(*s); item = s;
        } else if (genre == "OvalShape") {
            auto s = NouvelleForme<OvalShape>(); ReadOvalShape(*s); item = s;
        } else if (genre == "ArcShape") {
            auto s = NouvelleForme<ArcShape>(); ReadArcShape(*s); item = s;
        } else if (genre == "RoundRectShape") {
            auto s = NouvelleForme<RoundRectShape>(); ReadRoundRectShape(*s); item = s;
        } else if (genre == "StringShape") {
            auto s = NouvelleForme<StringShape>(); ReadStringShape(*s); item = s;
        } else if (genre == "CurveShape") {
            auto s = NouvelleForme<CurveShape>(); ReadCurveShape(*s); item = s;
        } else if (genre == "FigureShape") {
            auto s = NouvelleForme<FigureShape>(); ReadFigureShape(*s); item = s;
        } else {
            // An unknown kind, or a group nested deeper than any drawing of the system.
            ErreurDetectee();
            return nullptr;
        }
        if (item) groupe->Append(item);
        platform::Cede();
    }
    return erreur_ ? nullptr : groupe;
}

// ---- compact kind codes ----

void CObjectStream::WriteIDclass2D(const std::string& kind) {
    if (estFerme_) return;
    for (int code = 1; code <= 10; ++code) {
        if (kGenres[code - 1] == kind) {
            stream_->WriteUInt8(static_cast<uint8_t>(code));
            VerificationOperation();
            return;
        }
    }
    ErreurDetectee();
}

std::string CObjectStream::ReadIDclass2D() {
    if (estFerme_) return {};
    if (OctetsRestants() < 1) { ErreurDetectee(); return {}; }
    const uint8_t code = stream_->ReadUInt8();
    VerificationOperation();
    if (erreur_) return {};
    if (code < 1 || code > 10) { ErreurDetectee(); return {}; }
    return kGenres[code - 1];
}
