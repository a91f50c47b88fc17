// Puts received frames back in sequence order. A frame waits for a missing
// predecessor only while fewer than `depth` later frames are queued; then
// the gap is given up, so one lost datagram costs one frame, not the stream.
#pragma once

#include <QByteArray>
#include <QList>
#include <map>
#include <optional>

namespace navlo::vox {

class JitterBuffer {
public:
    explicit JitterBuffer(int depth = 3) : depth_(depth) {}

    void push(quint32 sequence, const QByteArray& pcm);
    // Frames that may be played now, oldest first.
    QList<QByteArray> take_ready();
    // Everything still queued, in order (at the end of the stream).
    QList<QByteArray> flush();

private:
    int depth_;
    std::map<quint32, QByteArray> pending_;
    std::optional<quint32> next_;
};

}  // namespace navlo::vox
