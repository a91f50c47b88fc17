/*
 * Builds and reads the voice frame datagram, and gates what a listener accepts. encode_frame
 * writes a 9-byte header, then the sender name, then the PCM. decode_frame refuses anything
 * malformed. accept_frame first checks the sender's address against the peer's, then decodes, then
 * compares the sender name.
 */
#include "vox_datagram.h"

#include "vox_args.h"

#include <QtEndian>

namespace navlo::vox {

namespace {
constexpr int kHeaderBytes = 9;   // magic, sequence, name length
}

QByteArray encode_frame(const VoxFrame& frame) {
    // The name is cut to kMaxNameChars so its length fits the one-byte field. An empty sender
    // encodes length 0, which decode_frame refuses.
    const QByteArray name = frame.sender.left(kMaxNameChars).toLatin1();
    QByteArray out(kHeaderBytes, '\0');
    qToBigEndian(kMagic, out.data());
    qToBigEndian(frame.sequence, out.data() + 4);
    out[8] = char(name.size());
    return out + name + frame.pcm;
}

std::optional<VoxFrame> decode_frame(const QByteArray& datagram) {
    if (datagram.size() < kHeaderBytes) return std::nullopt;
    const auto* bytes = reinterpret_cast<const uchar*>(datagram.constData());
    if (qFromBigEndian<quint32>(bytes) != kMagic) return std::nullopt;
    const int name_len = bytes[8];
    if (name_len < 1 || name_len > kMaxNameChars) return std::nullopt;
    // For example, a datagram from "TALKER" is 9 + 6 + 640 = 655 bytes, so pcm_len is 640 and is
    // accepted. At 657 bytes pcm_len is 642 and is refused.
    const qsizetype pcm_len = datagram.size() - kHeaderBytes - name_len;
    if (pcm_len < 2 || pcm_len > kFrameBytes || pcm_len % 2 != 0) return std::nullopt;
    VoxFrame frame;
    frame.sequence = qFromBigEndian<quint32>(bytes + 4);
    frame.sender = QString::fromLatin1(datagram.mid(kHeaderBytes, name_len));
    frame.pcm = datagram.mid(kHeaderBytes + name_len);
    return frame;
}

std::optional<VoxFrame> accept_frame(const QByteArray& datagram, const QHostAddress& source,
                                     const QString& peer_name, const QList<QHostAddress>& peer_addresses) {
    // A dual-stack socket reports IPv4 senders as IPv4-mapped IPv6 addresses.
    const bool known_source = std::any_of(peer_addresses.begin(), peer_addresses.end(), [&](const QHostAddress& a) {
        return a.isEqual(source, QHostAddress::TolerantConversion);
    });
    // Unknown senders are dropped before any byte of the datagram is parsed.
    if (!known_source) return std::nullopt;
    auto frame = decode_frame(datagram);
    if (!frame || frame->sender.compare(peer_name, Qt::CaseInsensitive) != 0) return std::nullopt;
    return frame;
}

}  // namespace navlo::vox
