// Where the generators put their files: one output folder, and a record of
// what was written and what failed.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

namespace navlo::asset_gen {

class AssetSink {
public:
    explicit AssetSink(QString folder);

    // The format follows the suffix: .jpg (quality 90) or .png.
    void picture(const QString& name, const QImage& image);
    // 16-bit PCM mono WAV at kSampleRate; a name ending in ".mp3" is
    // encoded as MP3 with the "lame" encoder.
    void sound(const QString& name, const std::vector<float>& samples);
    // Any other file (a PDF manual), byte for byte.
    void document(const QString& name, const QByteArray& bytes);

    const QStringList& written() const { return written_; }
    const QStringList& errors() const { return errors_; }

    // The MP3 form of a WAV file; empty, with `error` saying why, on failure.
    static QByteArray encode_mp3(const QByteArray& wav, QString* error);

private:
    void write(const QString& name, const QByteArray& bytes);

    QString folder_;
    QStringList written_;
    QStringList errors_;
};

}  // namespace navlo::asset_gen
