// A plain-text output for tests: keeps the lines written to it.
#pragma once

#include "device/text_output.h"

#include <QStringList>

namespace navlo {

struct TextLines : TextOutput {
    QStringList lines;
    void Add(const QString& l) override { lines << l; }
    void Clear() override { lines.clear(); }
};

}  // namespace navlo
