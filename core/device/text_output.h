// Where the device code writes plain-text lines (the "Klartext-Ausgabe" window).
#pragma once

#include <QString>

namespace navlo {

class TextOutput {
public:
    virtual ~TextOutput() = default;
    virtual void Add(const QString& line) = 0;
    virtual void Clear() = 0;
};

}  // namespace navlo
