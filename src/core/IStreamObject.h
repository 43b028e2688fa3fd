#pragma once
// What a class implements to travel through the object stream as an object record.
// Each persistent class also has a stream constructor (taking a CObjectStream*,
// nullptr for a default object) that reads its content with ReadData.
#include <memory>
#include <string>

class CObjectStream;

class IStreamObject {
public:
    virtual ~IStreamObject() = default;
    virtual void ReadData(CObjectStream& stream) = 0;
    virtual void WriteData(CObjectStream& stream) const = 0;
    virtual std::string GetClassID() const = 0;
};

using IStreamObjectPtr = std::shared_ptr<IStreamObject>;
