/*
 * Encodes pictures, sounds and documents into bytes and stores each one under the output folder
 * through write(), the only place where written_ grows. No step throws or stops. Every failure
 * appends "name: reason" to errors_ and returns, so later files are still attempted.
 */
#include "asset_sink.h"

#include "synth.h"
#include "wav_writer.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>

namespace navlo::asset_gen {

AssetSink::AssetSink(QString folder) : folder_(std::move(folder)) {}

void AssetSink::picture(const QString& name, const QImage& image) {
    const bool jpeg = name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // JPEG has no alpha channel, so the image is flattened to RGB32 first. PNG keeps the image's
    // own format.
    const QImage pixels = jpeg ? image.convertToFormat(QImage::Format_RGB32) : image;
    // JPEG is saved at quality 90. The -1 leaves PNG at Qt's default.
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
    const QByteArray wav = wav_bytes(samples, kSampleRate);
    // Only ".mp3" names are re-encoded. Any other suffix receives the WAV bytes as they are.
    if (!name.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive)) {
        write(name, wav);
        return;
    }
    QString error;
    const QByteArray mp3 = encode_mp3(wav, &error);
    if (mp3.isEmpty()) {
        errors_ << name + QStringLiteral(": ") + error;
        return;
    }
    write(name, mp3);
}

void AssetSink::document(const QString& name, const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        errors_ << name + QStringLiteral(": empty document");
        return;
    }
    write(name, bytes);
}

QByteArray AssetSink::encode_mp3(const QByteArray& wav, QString* error) {
    // The temporary folder, and both files in it, are removed when work leaves scope.
    QTemporaryDir work;
    const QString in = work.filePath(QStringLiteral("in.wav")), out = work.filePath(QStringLiteral("out.mp3"));
    QFile file(in);
    if (!work.isValid() || !file.open(QIODevice::WriteOnly) || file.write(wav) != wav.size()) {
        *error = QStringLiteral("no temporary file for the encoder");
        return {};
    }
    file.close();
    QProcess lame;
    // "lame" is started as a program with a constant bit rate of 64 kbit/s, and waitForFinished
    // then allows it 60 s.
    lame.start(QStringLiteral("lame"), {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), in, out});
    if (!lame.waitForFinished(60000) || lame.exitStatus() != QProcess::NormalExit || lame.exitCode() != 0) {
        *error = QStringLiteral("the MP3 encoder \"lame\" failed: ") + lame.errorString();
        return {};
    }
    QFile encoded(out);
    return encoded.open(QIODevice::ReadOnly) ? encoded.readAll() : QByteArray();
}

void AssetSink::write(const QString& name, const QByteArray& bytes) {
    // QSaveFile writes to a temporary file and renames it only on commit(), so a failed write
    // leaves no partial file under the name.
    QSaveFile file(QDir(folder_).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        errors_ << name + QStringLiteral(": ") + file.errorString();
        return;
    }
    written_ << name;
}

}  // namespace navlo::asset_gen
