#include "jitter_buffer.h"

namespace navlo::vox {

namespace {
// Frames this far behind the playing position mean the talker started over.
constexpr qint32 kRestartDistance = 50;
}

void JitterBuffer::push(quint32 sequence, const QByteArray& pcm) {
    if (next_) {
        const auto behind = qint32(*next_ - sequence);
        if (behind > kRestartDistance) {
            pending_.clear();
            next_ = sequence;
        } else if (behind > 0) {
            return;   // late: its place has already been played
        }
    } else {
        next_ = sequence;
    }
    pending_.emplace(sequence, pcm);   // a duplicate keeps the first copy
}

QList<QByteArray> JitterBuffer::take_ready() {
    QList<QByteArray> out;
    while (!pending_.empty()) {
        auto first = pending_.begin();
        if (first->first != *next_) {
            if (qsizetype(pending_.size()) <= depth_) break;
            next_ = first->first;   // give up the gap
        }
        out.append(first->second);
        pending_.erase(first);
        ++*next_;
    }
    return out;
}

QList<QByteArray> JitterBuffer::flush() {
    QList<QByteArray> out;
    for (auto& [sequence, pcm] : pending_) out.append(pcm);
    if (!pending_.empty()) next_ = pending_.rbegin()->first + 1;
    pending_.clear();
    return out;
}

}  // namespace navlo::vox
