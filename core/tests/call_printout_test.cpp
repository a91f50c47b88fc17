/*
 * Checks that call_printout turns a CallRecord into printer lines: three header lines with the
 * timestamp, a blank and the sender's MMSI, then body lines chosen by call type, reply flag and
 * which fields are set. The call helper builds one baseline record and each case changes only the
 * fields under test. The body helper strips the header so the first test's cases compare only the
 * body. The Vhf tests compare the whole output instead: there positions are whole minutes, and the
 * nature and reason codes print from other tables.
 */
#include "device/call_printout.h"

#include <gtest/gtest.h>

using namespace navlo;

namespace {
// Baseline record: fixed sender and addressee, category 1, channel 8 and nature 3. Only type and
// reply vary by argument, and these two select the kind of call the printout names.
CallRecord call(std::uint8_t type, std::uint8_t reply = 0) {
    CallRecord c;
    c.self_id = "211001610";
    c.address = "211001620";
    c.type = type;
    c.reply = reply;
    c.category = 1;
    c.channel = 8;
    c.nature = 3;
    return c;
}
QStringList body(const CallRecord& c) {
    // The timestamp is fixed so the header lines, and the three lines mid(3) skips, never depend
    // on the clock.
    const QStringList all = call_printout(c, QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7)));
    return all.mid(3);   // after date, blank and the sender
}
}  // namespace

TEST(CallPrintout, HeaderLines) {
    const QStringList all = call_printout(call(4), QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7)));
    // The header is a leading space, day.month.two-digit-year, three spaces, then
    // hours:minutes:seconds with zero padding.
    EXPECT_EQ(all[0], " 01.06.26   09:05:07");
    EXPECT_EQ(all[1], " ");
    EXPECT_EQ(all[2], "MMSI .............: 211001610");
}

TEST(CallPrintout, LinesByKindOfCall) {
    CallRecord distress = call(1);
    // With no addressee, no "MMSI" line follows the call type in the distress expectation.
    distress.address.clear();
    distress.pos.hour = 9;
    distress.pos.minute = 4;
    // Coded as degrees x 100000 plus thousandths of a minute, so 5412510 prints as 54°12.510' and
    // 525340 as 005°25.340'. Longitude degrees are padded to three digits.
    distress.pos.lat = 5412510;
    distress.pos.lon = 525340;

    CallRecord distress_no_pos = distress;
    // With hour and lat at -1, both position lines read "No information", even though minute and
    // lon keep their values.
    distress_no_pos.pos.hour = -1;
    distress_no_pos.pos.lat = -1;

    // Reply 1 on type 2 turns "Individual" into "Individual acknowledge" and adds a Comply line.
    CallRecord able = call(2, 1);
    able.comply = 1;
    CallRecord unable = call(2, 1);
    unable.comply = 0;
    // Comply 0 adds a Reason line; code 3 prints "Busy" in this default style.
    unable.reason = 3;

    CallRecord no_channel = call(2);
    // Channel 0 prints "No information" rather than the number.
    no_channel.channel = 0;

    CallRecord all_ships = call(4);
    all_ships.address.clear();
    // Category 2 prints "Safety" in the Priority line, and there is no MMSI line without an
    // address.
    all_ships.category = 2;

    CallRecord relay = call(7);
    relay.address.clear();
    // The distress MMSI gives the relay its "MMSI ship in distr" line. The position block is left
    // at its default, so both position lines read "No information".
    relay.distress_mmsi = "211789200";

    CallRecord relay_ack = relay;
    relay_ack.reply = 1;
    // A cleared distress MMSI drops that line in this style. The Vhf case ack_no_identity still
    // prints the label with nothing after it.
    relay_ack.distress_mmsi.clear();

    struct Case {
        CallRecord c;
        QStringList want;
    } cases[] = {
        {distress,
         {"Call-Type ........: Distress", "Nature ...........: Flooding", "Position time ....: 09:04",
          QString::fromUtf8("Position Lat .....: 54°12.510'N"), QString::fromUtf8("         Lon .....: 005°25.340'E")}},
        {distress_no_pos,
         {"Call-Type ........: Distress", "Nature ...........: Flooding", "Position time ....: No information",
          "Position .........: No information"}},
        {able,
         {"Call-Type ........: Individual acknowledge", "MMSI .............: 211001620",
          "Priority .........: Routine", "Channel ..........: 8", "Comply ...........: able"}},
        {unable,
         {"Call-Type ........: Individual acknowledge", "MMSI .............: 211001620",
          "Priority .........: Routine", "Channel ..........: 8", "Comply ...........: unable",
          "Reason ...........: Busy"}},
        {no_channel,
         {"Call-Type ........: Individual", "MMSI .............: 211001620", "Priority .........: Routine",
          "Channel ..........: No information"}},
        {all_ships, {"Call-Type ........: All Ships", "Priority .........: Safety", "Channel ..........: 8"}},
        {relay,
         {"Call-Type ........: Distress relay", "MMSI ship in distr: 211789200", "Nature ...........: Flooding",
          "Position time ....: No information", "Position .........: No information"}},
        {relay_ack,
         {"Call-Type ........: Distress acknowledge", "Nature ...........: Flooding",
          "Position time ....: No information", "Position .........: No information"}},
        {call(5, 1), {"Call-Type ........: Position Reply", "MMSI .............: 211001620"}},
        {call(10), {"Call-Type ........: Polling Request", "MMSI .............: 211001620"}},
        {call(11, 1), {"Call-Type ........: Polling Reply acknowledge"}},
        {call(9, 1),
         {"Call-Type ........: Position Report acknowledge", "MMSI .............: 211001620",
          "Position time ....: No information", "Position .........: No information"}},
    };
    // The joined expected lines go into the failure message, since the cases have no names.
    for (const auto& c : cases) EXPECT_EQ(body(c.c), c.want) << c.want.join(" | ").toStdString();
}

namespace {
QStringList vhf_printout(const CallRecord& c) {
    // The same fixed timestamp as body(), but with the Vhf style.
    return call_printout(c, QDateTime(QDate(2026, 6, 1), QTime(9, 5, 7)), PrintoutStyle::Vhf);
}
QStringList with_header(const QStringList& body) {
    // These are the three header lines HeaderLines checks, so Vhf cases compare the complete
    // output, header included.
    return QStringList{" 01.06.26   09:05:07", " ", "MMSI .............: 211001610"} + body;
}
// A position in the 100-byte record: degrees x 100 + whole minutes.
PositionBlock vhf_position(std::int32_t lat, const char* ns, std::int32_t lon, const char* ew) {
    PositionBlock p;
    // Every positioned Vhf case expects the position time 09:04.
    p.hour = 9;
    p.minute = 4;
    p.lat = lat;
    p.ns = ns;
    p.lon = lon;
    p.ew = ew;
    return p;
}
// The expected strings hold a degree sign, so literals are read as UTF-8 and not as Latin-1.
QString utf8(const char* text) { return QString::fromUtf8(text); }
}  // namespace

TEST(CallPrintout, VhfTrainersCalls) {
    CallRecord group = call(3);
    // A group address with a leading zero prints exactly as stored.
    group.address = "021100162";
    group.category = 2;
    group.channel = 69;

    CallRecord all_ships = call(4);
    all_ships.address.clear();
    // In the Vhf style, category 3 prints "Urgency" and category 2 prints "Safety" (the group
    // case).
    all_ships.category = 3;
    all_ships.channel = 16;

    CallRecord request = call(5);
    // A position request without reply prints only the call type and the addressee. It has no
    // Priority or Channel line even though channel is set.
    request.channel = 16;

    CallRecord reply = request;
    reply.reply = 1;
    // 5412 is 54 x 100 + 12 and prints as 54°12'N; 525 prints as 005°25'E.
    reply.pos = vhf_position(5412, "N", 525, "E");
    CallRecord reply_no_pos = request;
    reply_no_pos.reply = 1;

    CallRecord able = call(2, 1);
    able.comply = 1;
    CallRecord unable = call(2, 1);
    unable.comply = 0;
    // Reason 6 prints "No operator" in the Vhf style.
    unable.reason = 6;

    CallRecord distress = call(1);
    distress.address.clear();
    distress.category = 4;
    distress.channel = 16;
    distress.nature = 2;
    // 512 prints as 05°12'S, with the degrees zero-padded to two digits; 17959 prints as 179°59'W.
    distress.pos = vhf_position(512, "S", 17959, "W");
    CallRecord distress_no_pos = distress;
    distress_no_pos.nature = 8;
    // A default-constructed PositionBlock gives "No information" for both time and position.
    distress_no_pos.pos = PositionBlock{};

    // The self-cancel of an alert: the own station as the vessel in distress.
    CallRecord cancel = distress;
    // Type 7 with reply 1 prints "Distress acknowledge". Nature 11 prints "Man overboard" in the
    // Vhf table.
    cancel.type = 7;
    cancel.reply = 1;
    cancel.distress_mmsi = "211001610";
    cancel.nature = 11;
    CallRecord ack_no_identity = distress_no_pos;
    ack_no_identity.type = 7;
    ack_no_identity.reply = 1;
    // The empty distress MMSI is kept here, and the Vhf style still prints its label with an empty
    // value.
    ack_no_identity.nature = 1;

    struct Case {
        const char* name;
        CallRecord c;
        QStringList want;
    } cases[] = {
        {"individual",
         call(2),
         {"Call-Type ........: Individual", "MMSI .............: 211001620", "Priority .........: Routine",
          "Channel ..........: 8"}},
        {"group",
         group,
         {"Call-Type ........: Group", "MMSI .............: 021100162", "Priority .........: Safety",
          "Channel ..........: 69"}},
        {"all ships", all_ships,
         {"Call-Type ........: All Ships", "Priority .........: Urgency", "Channel ..........: 16"}},
        {"position request", request, {"Call-Type ........: Position request", "MMSI .............: 211001620"}},
        {"position reply",
         reply,
         {"Call-Type ........: Position request acknowledge", "MMSI .............: 211001620",
          "Position time ....: 09:04", utf8("Position Lat .....: 54°12'N"), utf8("         Lon .....: 005°25'E")}},
        {"position reply without position",
         reply_no_pos,
         {"Call-Type ........: Position request acknowledge", "MMSI .............: 211001620",
          "Position time ....: No information", "Position .........: No information"}},
        {"able to comply",
         able,
         {"Call-Type ........: Individual acknowledge", "MMSI .............: 211001620",
          "Priority .........: Routine", "Channel ..........: 8", "Comply ...........: able"}},
        {"unable to comply",
         unable,
         {"Call-Type ........: Individual acknowledge", "MMSI .............: 211001620",
          "Priority .........: Routine", "Channel ..........: 8", "Comply ...........: unable",
          "Reason ...........: No operator"}},
        {"distress",
         distress,
         {"Call-Type ........: Distress", "Nature ...........: Fire,Explosion", "Position time ....: 09:04",
          utf8("Position Lat .....: 05°12'S"), utf8("         Lon .....: 179°59'W")}},
        {"distress without position",
         distress_no_pos,
         {"Call-Type ........: Distress", "Nature ...........: Disable adrift", "Position time ....: No information",
          "Position .........: No information"}},
        {"distress acknowledgement",
         cancel,
         {"Call-Type ........: Distress acknowledge", "MMSI ship in distr: 211001610",
          "Nature ...........: Man overboard", "Position time ....: 09:04", utf8("Position Lat .....: 05°12'S"),
          utf8("         Lon .....: 179°59'W")}},
        {"distress acknowledgement without distress identity",
         ack_no_identity,
         {"Call-Type ........: Distress acknowledge", "MMSI ship in distr: ", "Nature ...........: Undesignated",
          "Position time ....: No information", "Position .........: No information"}},
    };
    // The case name tags each failure.
    for (const auto& c : cases) EXPECT_EQ(vhf_printout(c.c), with_header(c.want)) << c.name;
}
