#pragma once
// The one binary serialisation of the system: typed big-endian values, object
// records framed by class ID and length, section labels, pictures and vector-shape
// groups over a memory buffer. A stream fails softly: after an error it is closed,
// reads give defaults and writes are ignored; the caller tests AnErrorOccurred once.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/IStreamObject.h"
#include "platform/BinaryStream.h"
#include "platform/Color.h"
#include "platform/MemoryBlock.h"

namespace platform {
class Object2D;
class Group2D;
class RectShape;
class OvalShape;
class ArcShape;
class RoundRectShape;
class StringShape;
class CurveShape;
class FigureShape;
class PixmapShape;
class Picture;
}

class CObjectStream {
public:
    // Deepest nesting of groups, and of object records, that a reader accepts and a
    // writer produces.
    static constexpr int kProfondeurMax = 64;
    // Largest magnitude of a value in a shape record (places, sizes, angles, scales,
    // widths): a larger value or an infinity is written and read as this bound with its
    // sign (a point of a curve that runs off to infinity stays far off the page); a NaN
    // is written as 0 and refuses the record when read.
    static constexpr double kValeurMaxForme = 1e15;

    explicit CObjectStream(const std::string& texte = std::string());
    virtual ~CObjectStream();
    CObjectStream(const CObjectStream&) = delete;
    CObjectStream& operator=(const CObjectStream&) = delete;

    virtual bool AnErrorOccurred() const;
    virtual std::string GetStreamText() const;
    virtual void Close();
    // Puts the stream into its error state: a record reader that finds values it
    // must refuse (an impossible kind, an empty notation) fails the whole reading.
    void SignalerErreur() { ErreurDetectee(); }
    // Bytes left to read; 0 once the stream is closed or failed. Readers bound the
    // counts they read by it before they loop.
    int64_t BytesLeft() const { return OctetsRestants(); }

    virtual void WriteLong(int32_t v);
    virtual int32_t ReadLong();
    virtual void WriteDouble(double v);
    virtual double ReadDouble();
    virtual void WriteBoolean(bool v);
    virtual bool ReadBoolean();
    virtual void WriteText(const std::string& t);
    virtual std::string ReadText();
    virtual void WriteColor(platform::Color c);
    virtual platform::Color ReadColor();

    // Arrays are numbered from `first`: the writer writes elements first..last,
    // the reader places the elements it reads from index `first` on.
    virtual void WriteBooleanArray(const std::vector<bool>& values, int32_t first);
    virtual std::vector<bool> ReadBooleanArray(int32_t first);
    virtual void WriteDoubleArray(const std::vector<double>& values, int32_t first);
    virtual std::vector<double> ReadDoubleArray(int32_t first);
    virtual void WriteLongArray(const std::vector<int32_t>& values, int32_t first);
    virtual std::vector<int32_t> ReadLongArray(int32_t first);

    // Object records.
    virtual void WriteObject(const IStreamObject* object);
    void WriteObject(const IStreamObjectPtr& object) { WriteObject(object.get()); }
    // Reads one record; with a non-empty expected class ID only that class is accepted.
    virtual IStreamObjectPtr ReadObject(const std::string& expectedClassID);
    // Reads one record whose class ID must be one of the given IDs (exact comparison);
    // any other class fails the stream before anything of the record is built.
    IStreamObjectPtr ReadObjectOf(const std::vector<std::string>& acceptedClassIDs);
    template <typename T>
    std::shared_ptr<T> ReadObjectAs(const std::string& expectedClassID) {
        return std::dynamic_pointer_cast<T>(ReadObject(expectedClassID));
    }

    // Section labels.
    virtual void WriteLabel(const std::string& name);
    virtual bool ReadLabel(const std::string& name);

    // Vector-shape groups.
    virtual void WriteGroup2D(const platform::Group2D* group);
    void WriteGroup2D(const std::shared_ptr<platform::Group2D>& g) { WriteGroup2D(g.get()); }
    virtual std::shared_ptr<platform::Group2D> ReadGroup2D();
    // The compact form (one-byte kind codes); written by no caller, read by none.
    virtual void WriteGroup2DNew(const platform::Group2D* group);

protected:
    void ErreurDetectee();
    void VerificationOperation();
    // Reads the rest of a record once its class ID is read and accepted.
    IStreamObjectPtr ReadObjectContent(const std::string& classID);
    // Bytes left to read (signed).
    int64_t OctetsRestants() const;

private:
    void WriteDoubleForme(double v);
    double ReadDoubleForme();
    void WriteObject2D(const platform::Object2D& o);
    void ReadObject2D(platform::Object2D& o);
    void WriteRectShape(const platform::RectShape& s);
    void ReadRectShape(platform::RectShape& s);
    void WriteOvalShape(const platform::OvalShape& s);
    void ReadOvalShape(platform::OvalShape& s);
    void WriteArcShape(const platform::ArcShape& s);
    void ReadArcShape(platform::ArcShape& s);
    void WriteRoundRectShape(const platform::RoundRectShape& s);
    void ReadRoundRectShape(platform::RoundRectShape& s);
    void WriteStringShape(const platform::StringShape& s);
    void ReadStringShape(platform::StringShape& s);
    void WriteCurveShape(const platform::CurveShape& s);
    void ReadCurveShape(platform::CurveShape& s);
    void WriteFigureShape(const platform::FigureShape& s);
    void ReadFigureShape(platform::FigureShape& s);
    void WritePixMapShape(const platform::PixmapShape& s);
    std::shared_ptr<platform::PixmapShape> ReadPixMapShape();
    void WriteImage(const platform::Picture& p);
    std::shared_ptr<platform::Picture> ReadImage();
    void WriteIDclass2D(const std::string& kind);
    std::string ReadIDclass2D();

    // The group writers and reader at a nesting depth (the outermost group is depth 1).
    void WriteGroup2DAt(const platform::Group2D* group, int depth, bool compact);
    std::shared_ptr<platform::Group2D> ReadGroup2DAt(int depth);
    // Writes the record of one group item of the given kind.
    void WriteItem(const platform::Object2D& item, const std::string& kind, int depth);

    // Tests reach the private record operations through this class.
    friend class CObjectStreamAccesTest;

    bool erreur_ = false;
    std::unique_ptr<platform::MemoryBlock> memBlock_;
    std::unique_ptr<platform::BinaryStream> stream_;
    bool estFerme_ = false;
    std::string texteFinal_;
    int profondeurObjets_ = 0;
};
