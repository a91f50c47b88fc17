// The files the setup carries, embedded as Qt resources under ":/payload":
// the manifest "SetupString" and one resource "FILE<n>" per manifest row.
// Names are compared without regard to case ("File12" finds "FILE12").
#pragma once

#include "engine/installation.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace navlo::setup {

class ResourcePayload final : public Payload {
public:
    explicit ResourcePayload(const QString& folder = QStringLiteral(":/payload"));

    std::optional<QByteArray> file(int number) const override;
    // The manifest's text; empty when it is missing.
    QByteArray manifest() const;

private:
    std::optional<QByteArray> named(const QString& name) const;

    QHash<QString, QString> paths_;   // lower-case name -> resource path
};

}  // namespace navlo::setup
