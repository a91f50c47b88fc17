// One record heard on a classroom channel, whatever trainer family wrote it,
// in the words of that family: what the instructor's log, station list and
// timeline show.
#pragma once

#include <QString>
#include <optional>

namespace navlo::monitor {

// The record layouts that travel through exchange files.
enum class Family { Gannet, Vhf, Auklet, Skua };

inline constexpr Family kFamilies[] = {Family::Gannet, Family::Vhf, Family::Auklet, Family::Skua};

int record_size(Family family);
QString family_name(Family family);   // "Gannet", "Fulmar/Petrel", "Auklet", "Skua"
std::optional<Family> family_from_name(const QString& name);

// What a call answers, so that an answer finds its call: calls and their
// answers of one kind share `kind_key`.
enum class Role {
    Call,
    Answer,           // acknowledgement or reply to a call of the same kind
    DistressAlert,
    DistressAnswer,   // acknowledgement of a distress alert (names the vessel) or its cancel
};

struct HeardCall {
    QString sender;           // MMSI of the sending station
    QString addressee_mmsi;   // MMSI or group MMSI; empty for all ships or an area
    QString addressee;        // as shown: the MMSI, "Gruppe 0…", "All Ships", "Gebiet"
    QString kind;             // call kind in the trainer's own words
    QString category;
    QString channel;          // working channel, empty when none was given
    QString nature;           // nature of distress, where the call carries one
    QString position;         // where the call carries a known one
    QString distress_mmsi;    // vessel in distress (acknowledgements, relays)
    Role role = Role::Call;
    int kind_key = 0;
    int category_code = 0;    // 1 routine .. 4 distress, the same scale for every family
};

// Decodes one record of `record_size(family)` bytes; nothing when it fails
// the checks of its family (a torn, foreign or hand-made record).
std::optional<HeardCall> decode_record(Family family, const char* bytes);

}  // namespace navlo::monitor
