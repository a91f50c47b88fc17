/*
 * Reads and writes the 16 kHz mono 16-bit WAV files used in test mode. wav_header builds the
 * 44-byte header: 12 bytes of RIFF, 24 of format and 8 of data chunk header. read_wav_pcm walks
 * the chunks and returns the data chunk's samples once a matching format chunk has come first.
 * WavSink writes a header with size 0, appends samples as they come, and on close rewrites the
 * header with the real count.
 */
#include "wav_file.h"

#include "vox_datagram.h"

#include <QtEndian>

namespace navlo::vox {

namespace {

template <typename T>
void put(QByteArray& out, T v) {
    char b[sizeof(T)];
    qToLittleEndian(v, b);
    out.append(b, sizeof(T));
}
void put16(QByteArray& out, quint16 v) { put(out, v); }
void put32(QByteArray& out, quint32 v) { put(out, v); }
quint16 get16(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint16>(b.constData() + at); }
quint32 get32(const QByteArray& b, qsizetype at) { return qFromLittleEndian<quint32>(b.constData() + at); }

}  // namespace

QByteArray wav_header(quint32 data_bytes) {
    QByteArray h;
    h.append("RIFF");
    // The RIFF size is the file length minus 8: 36 header bytes after it plus the data.
    put32(h, 36 + data_bytes);
    h.append("WAVEfmt ");
    put32(h, 16);
    put16(h, 1);   // PCM
    put16(h, 1);   // mono
    put32(h, kSampleRate);
    // The byte rate is 16000 samples of 2 bytes, 32000 per second. A block align of 2 follows it.
    put32(h, kSampleRate * 2);
    put16(h, 2);
    put16(h, 16);
    h.append("data");
    put32(h, data_bytes);
    return h;
}

std::optional<QByteArray> read_wav_pcm(const QString& path, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<QByteArray> {
        if (error) *error = why;
        return std::nullopt;
    };
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot open %1").arg(path));
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE")
        return fail(QStringLiteral("not a WAV file"));
    bool format_ok = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const quint32 size = get32(bytes, at + 4);
        const qsizetype body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) return fail(QStringLiteral("short format chunk"));
            // Checks the format tag, the channel count, the sample rate and the bits per sample at
            // offset 14. Byte rate and block align are not checked.
            format_ok = get16(bytes, body) == 1 && get16(bytes, body + 2) == 1
                        && get32(bytes, body + 4) == quint32(kSampleRate) && get16(bytes, body + 14) == 16;
            if (!format_ok) return fail(QStringLiteral("not 16 kHz mono 16-bit PCM"));
        } else if (id == "data") {
            if (!format_ok) return fail(QStringLiteral("data before format"));
            // A stated size of 1000 with 600 bytes left reads 600 bytes.
            QByteArray pcm = bytes.mid(body, qMin<qsizetype>(size, bytes.size() - body));
            // An odd byte left over is dropped, so 601 bytes become 600 and every sample stays
            // whole.
            pcm.truncate(pcm.size() & ~qsizetype(1));
            return pcm;
        }
        // Odd-sized chunks carry a pad byte, so a chunk of size 5 is followed by the next chunk at
        // body + 6.
        at = body + size + (size & 1);
    }
    return fail(QStringLiteral("no data chunk"));
}

bool WavSink::open(const QString& path) {
    file_.setFileName(path);
    data_bytes_ = 0;
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // The size stays 0 until close rewrites the header.
    file_.write(wav_header(0));
    file_.flush();
    return true;
}

void WavSink::append(const QByteArray& pcm) {
    if (!file_.isOpen()) return;
    data_bytes_ += quint32(file_.write(pcm));
    // Flushing each time lets a reader see the samples while the sink is still open.
    file_.flush();
}

void WavSink::close() {
    if (!file_.isOpen()) return;
    // The header is the same 44 bytes long, so rewriting it at offset 0 leaves the samples
    // untouched.
    file_.seek(0);
    file_.write(wav_header(data_bytes_));
    file_.close();
}

}  // namespace navlo::vox
