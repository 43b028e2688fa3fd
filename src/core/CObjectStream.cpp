#include "core/CObjectStream.h"

#include <new>

#include "core/App.h"
#include "core/CObjectCreator.h"
#include "platform/Cede.h"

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
    stream_->WriteLong(static_cast<int32_t>(t.size()));
    stream_->Write(t);
    VerificationOperation();
}

std::string CObjectStream::ReadText() {
    if (estFerme_) return {};
    if (OctetsRestants() < 4) { ErreurDetectee(); return {}; }
    int32_t n = stream_->ReadLong();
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
template <typename T, typename W>
void EcrireTableau(CObjectStream& s, bool ferme, const std::vector<T>& values, int32_t first, W write) {
    if (ferme) return;
    int64_t last = static_cast<int64_t>(values.size()) - 1;
    int64_t count = last - first + 1;
    if (count < 0) count = 0;
    s.WriteLong(static_cast<int32_t>(count));
    for (int64_t i = first; i <= last; ++i) {
        if (i >= 0) write(values[static_cast<size_t>(i)]);
        platform::Cede();
    }
}
} // namespace

void CObjectStream::WriteBooleanArray(const std::vector<bool>& values, int32_t first) {
    EcrireTableau(*this, estFerme_, values, first, [this](bool v) { WriteBoolean(v); });
}

void CObjectStream::WriteDoubleArray(const std::vector<double>& values, int32_t first) {
    EcrireTableau(*this, estFerme_, values, first, [this](double v) { WriteDouble(v); });
}

void CObjectStream::WriteLongArray(const std::vector<int32_t>& values, int32_t first) {
    EcrireTableau(*this, estFerme_, values, first, [this](int32_t v) { WriteLong(v); });
}

// The reader appends as many elements as the count says, but never more than the
// bytes left could hold, so a damaged count cannot make it allocate without bound.
#define ZANDRUP_LIRE_TABLEAU(T, READ, SIZE)                                   \
    std::vector<T> r(first > 0 ? static_cast<size_t>(first) : 0, T());       \
    if (estFerme_) return r;                                                  \
    int32_t k = ReadLong();                                                   \
    if (erreur_) return r;                                                    \
    for (int32_t i = 1; i <= k; ++i) {                                        \
        if (OctetsRestants() < (SIZE)) { r.push_back(T()); ErreurDetectee(); break; } \
        r.push_back(READ());                                                  \
        if (erreur_) break;                                                   \
        platform::Cede();                                                     \
    }                                                                         \
    return r;

std::vector<bool> CObjectStream::ReadBooleanArray(int32_t first) { ZANDRUP_LIRE_TABLEAU(bool, ReadBoolean, 1) }
std::vector<double> CObjectStream::ReadDoubleArray(int32_t first) { ZANDRUP_LIRE_TABLEAU(double, ReadDouble, 8) }
std::vector<int32_t> CObjectStream::ReadLongArray(int32_t first) { ZANDRUP_LIRE_TABLEAU(int32_t, ReadLong, 4) }
#undef ZANDRUP_LIRE_TABLEAU

// ---- object records ----

void CObjectStream::WriteObject(const IStreamObject* object) {
    if (estFerme_) return;
    if (!object) { ErreurDetectee(); return; }
    std::string id = object->GetClassID();
    if (id.empty()) { ErreurDetectee(); return; }
    WriteText(id);
    if (estFerme_) return;
    stream_->WriteLong(0);
    int64_t start = stream_->Position();
    object->WriteData(*this);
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
    int32_t longueur = ReadLong();
    if (erreur_) return nullptr;
    if (longueur < 0 || OctetsRestants() < longueur) { ErreurDetectee(); return nullptr; }
    int64_t start = stream_->Position();
    if (!App::createurObjet || profondeurObjets_ >= kProfondeurMax) { ErreurDetectee(); return nullptr; }
    ++profondeurObjets_;
    IStreamObjectPtr object = App::createurObjet->NewObject(id, this);
    --profondeurObjets_;
    if (!object) { ErreurDetectee(); return nullptr; }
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
    if (n < 0 || OctetsRestants() < n) { stream_->SetPosition(p); return false; }
    std::string s = stream_->Read(n);
    VerificationOperation();
    if (erreur_) return false;
    if (s == "<label:" + name + ">") return true;
    stream_->SetPosition(p);
    return false;
}

// ---- vector shapes (groups) ----

void CObjectStream::WriteGroup2D(const platform::Group2D*) { ErreurDetectee(); }
std::shared_ptr<platform::Group2D> CObjectStream::ReadGroup2D() { ErreurDetectee(); return nullptr; }
void CObjectStream::WriteGroup2DNew(const platform::Group2D*) { ErreurDetectee(); }
