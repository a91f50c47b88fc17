#include "asset_sink.h"

#include "synth.h"
#include "wav_writer.h"

#include <QBuffer>
#include <QDir>
#include <QSaveFile>

namespace navlo::asset_gen {

AssetSink::AssetSink(QString folder) : folder_(std::move(folder)) {}

void AssetSink::picture(const QString& name, const QImage& image) {
    const bool jpeg = name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const QImage pixels = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    if (image.isNull() || !pixels.save(&buffer, jpeg ? "JPG" : "PNG", jpeg ? 90 : -1)) {
        errors_ << name + QStringLiteral(": picture could not be encoded");
        return;
    }
    write(name, bytes);
}

void AssetSink::sound(const QString& name, const std::vector<float>& samples) {
    if (samples.empty()) {
        errors_ << name + QStringLiteral(": no samples");
        return;
    }
    write(name, wav_bytes(samples, kSampleRate));
}

void AssetSink::write(const QString& name, const QByteArray& bytes) {
    QSaveFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errors_ << name + QStringLiteral(": ") + file.errorString();
        return;
    }
    written_ << name;
}

}  // namespace navlo::asset_gen
