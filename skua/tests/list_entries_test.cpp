/*
 * Checks how call records become text: the two display lines of a list entry for each list kind,
 * the twenty-character short description of each call type, the order of pages that
 * next_pager_page walks through for a call, and the two lines of each pager page. Calls are built
 * with composed_call and adjusted per row by a copying helper. Every rendering uses the
 * new-version nature tables in kNew. Each table row carries its expected text and runs under
 * SCOPED_TRACE, so a failure names the row.
 */
#include "device/call_pager.h"
#include "device/list_entries.h"
#include "skua_rig.h"

#include <gtest/gtest.h>

using namespace navlo;
using namespace navlo::skua;

namespace {

const NatureTables kNew(kNewVersion);

// The channel defaults to kNoChannel, which list entries show as CH--.
SkuaCall call(std::uint8_t category, std::uint8_t type, std::uint8_t subtype, const QString& address,
              std::uint8_t channel = kNoChannel) {
    return composed_call(category, type, subtype, address, channel);
}

// Takes the call by value, so a base call such as selective stays unchanged for the rows built
// from it.
SkuaCall with(SkuaCall c, const std::function<void(SkuaCall&)>& change) {
    change(c);
    return c;
}

TEST(SkuaListEntries, LinesOfEveryListKind) {
    // The sender is set because the received rows show the sender, while the transmitted and
    // memory rows show the address.
    const SkuaCall selective = with(call(1, 2, 0, "211000002", 72), [](SkuaCall& c) { c.sender = "211345600"; });
    const struct {
        const char* what;
        ListKind list;
        int index;
        SkuaCall call;
        EntryLines lines;
    } rows[] = {
        {"received", ListKind::Received, 7, selective, {"R07:211345600;CH72;S", "selcall      routine"}},
        {"distress list", ListKind::ReceivedDistress, 19,
         with(call(5, 6, 1, kAllShips, 16), [](SkuaCall& c) { c.sender = "211158580", c.nature = 8; }),
         {"D19:211158580;CH16;S", "distress    disabled"}},
        {"transmitted, duplex", ListKind::Transmitted, 4,
         with(call(3, 3, 0, kAllShips, 6), [](SkuaCall& c) { c.communication_type = 2; }),
         {"RP4:all ships;CH06;D", "all ships     safety"}},
        {"no channel, data", ListKind::Transmitted, 0,
         with(selective, [](SkuaCall& c) { c.working_channel = kNoChannel, c.communication_type = 3; }),
         {"RP0:211000002;CH--;H", "selcall      routine"}},
        {"no information, other type", ListKind::Memory, 2,
         with(selective, [](SkuaCall& c) { c.working_channel = 100, c.communication_type = 5; }),
         {"TX2:211000002;CH--; ", "selcall      routine"}},
        {"communication type 0", ListKind::Memory, 1,
         with(selective, [](SkuaCall& c) { c.communication_type = 0; }), {"TX1:211000002;CH72;?", "selcall      routine"}},
        {"memory without address", ListKind::Memory, 9, call(1, 2, 0, "         ", 8),
         {"TX9:no info  ;CH08;S", "selcall      routine"}},
        {"empty received", ListKind::Received, 0, empty_entry(), {"R00:", "no call saved"}},
        {"empty distress", ListKind::ReceivedDistress, 12, empty_entry(), {"D12:", "no call saved"}},
        {"empty transmitted", ListKind::Transmitted, 3, empty_entry(), {"RP3:no call", ""}},
        {"empty memory", ListKind::Memory, 0, empty_entry(), {"TX0:", "no saved call"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const EntryLines got = list_entry(row.list, row.index, row.call, kNew);
        EXPECT_EQ(got.line1, row.lines.line1);
        EXPECT_EQ(got.line2, row.lines.line2);
    }
}

TEST(SkuaListEntries, ShortDescriptionOfEveryKind) {
    // Type 4 calls, where the subtype picks group, geographic, polling, position request, medical
    // or neutral, and the category picks the word on the right.
    const auto special = [](std::uint8_t subtype, std::uint8_t category = 1) {
        return call(category, 4, subtype, "211000002", 8);
    };
    // Setting answer to 1 turns subtypes 1 to 4 into their acknowledgement texts.
    const auto answered = [](SkuaCall c) { return with(c, [](SkuaCall& x) { x.answer = 1; }); };
    // Each description fills 20 characters, with the kind on the left and the category or status
    // on the right. For example, "all ships" is 9 characters, plus 4 spaces and "urgency" (7),
    // giving 20. The rows map category 1 to routine, 2 to shipmaster, 3 to safety and 4 to
    // urgency. Telephone calls show TN#: and the number, or "no information". Relays and distress
    // acknowledgements show distress_mmsi on the right, or "no info" when it is unset.
    const struct {
        SkuaCall call;
        const char* line2;
    } rows[] = {
        {with(call(1, 1, 0, "002113100"), [](SkuaCall& c) { c.telephone = "0401234"; }), "TN#:0401234"},
        {call(1, 1, 0, "002113100"), "TN#:no information"},
        {call(2, 2, 0, "211000002"), "selcall   shipmaster"},
        {call(4, 3, 0, kAllShips), "all ships    urgency"},
        {special(1), "group        routine"},
        {special(2), "geographic   routine"},
        {special(3), "polling      routine"},
        {special(4, 3), "posn rq       safety"},
        {special(5, 4), "medical      urgency"},
        {special(6, 3), "neutral       safety"},
        {answered(special(1)), "group ackn   routine"},
        {answered(special(2)), "geogr ackn   routine"},
        {answered(special(3)), "poll ackn    routine"},
        {answered(special(4)), "posn ackn    routine"},
        {call(1, 5, 1, "211000002"), "selcall ackn    able"},
        {call(1, 5, 2, "211000002"), "selcall ackn  unable"},
        {with(call(5, 6, 1, kAllShips), [](SkuaCall& c) { c.nature = 11; }), "distress  over board"},
        {with(call(5, 4, 7, kAllShips), [](SkuaCall& c) { c.distress_mmsi = "211133560"; }), "relay all  211133560"},
        {call(5, 4, 8, "002113100"), "relay sel  no info"},
        {with(call(5, 6, 101, kAllShips), [](SkuaCall& c) { c.distress_mmsi = "211133560"; }), "distr ackn 211133560"},
        {with(call(5, 6, 102, "211345600"), [](SkuaCall& c) { c.distress_mmsi = "211133560"; }), "relay ackn 211133560"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line2);
        EXPECT_EQ(call_description(row.call, kNew), row.line2);
    }
}

TEST(SkuaCallPager, PagesWalkedByNext) {
    // The fields are day, month, year, hour, minute and second: {3, 12, 2026, 23, 59, 58} is shown
    // below as "03 dec 2026 23:59:58".
    const CallTime sent = {1, 6, 2026, 10, 0, 1};
    const auto transmitted = [&](SkuaCall c) { return with(c, [&](SkuaCall& x) { x.transmitted = sent; }); };
    const auto answered = [](SkuaCall c) { return with(c, [](SkuaCall& x) { x.answer = 1; }); };
    const SkuaCall selective = call(1, 2, 0, "211000002");
    // PageTexts names the pages: 1 type of call, 2 call transmitted, 3 the addressed station,
    // group or area, 4 ship in distress, 5 nature of distress or priority, 6 a position, 7
    // communication type, 8 additional info, 9 working channel. In these rows, page 2 appears only
    // once transmitted is set, and page 3 is left out for calls addressed to kAllShips.
    const struct {
        const char* what;
        SkuaCall call;
        std::vector<int> pages;
    } rows[] = {
        {"selective, not sent", selective, {1, 3, 5, 7, 8, 9}},
        {"selective, sent", transmitted(selective), {1, 2, 3, 5, 7, 8, 9}},
        {"dialphone", call(1, 1, 0, "002113100"), {1, 3, 5, 7, 8, 9}},
        {"all ships", transmitted(call(3, 3, 0, kAllShips, 6)), {1, 2, 5, 7, 8, 9}},
        {"group", call(1, 4, 1, "021100000", 8), {1, 3, 5, 7, 8, 9}},
        {"area", call(1, 4, 2, kAreaCall, 8), {1, 3, 5, 7, 8, 9}},
        {"polling", call(1, 4, 3, "211000002"), {1, 3, 5}},
        {"polling ackn, sent", transmitted(answered(call(1, 4, 3, "211000002"))), {1, 2, 3, 5}},
        {"position request", call(1, 4, 4, "211000002"), {1, 3, 5}},
        {"position answer", answered(call(1, 4, 4, "211000002")), {1, 3, 5, 6}},
        {"medical", call(4, 4, 5, kAllShips, 6), {1, 5, 7, 9}},
        {"neutral, sent", transmitted(call(3, 4, 6, kAllShips, 6)), {1, 2, 5, 7, 9}},
        {"relay all", call(5, 4, 7, kAllShips), {1, 4, 5, 6, 7}},
        {"relay sel, sent", transmitted(call(5, 4, 8, "002113100")), {1, 2, 3, 4, 5, 6, 7}},
        {"distress alert", call(5, 6, 1, kAllShips, 16), {1, 5, 6, 7}},
        {"distress alert, sent", transmitted(call(5, 6, 1, kAllShips, 16)), {1, 2, 5, 6, 7}},
        {"distress acknowledgement", call(5, 6, 101, kAllShips, 16), {1, 4, 5, 7}},
        {"able", call(1, 5, 1, "211000002", 8), {1, 3, 5, 7, 8, 9}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<int> walked{1};
        // The walk ends when next_pager_page returns to 1. The size bound makes a page order that
        // never returns to 1 fail the comparison instead of looping forever.
        for (int p = next_pager_page(row.call, 1); p != 1 && walked.size() <= kPagerPages; p = next_pager_page(row.call, p))
            walked.push_back(p);
        EXPECT_EQ(walked, row.pages);
    }
}

TEST(SkuaCallPager, PageTexts) {
    DeviceState s = default_state(QDate(2026, 6, 1));
    // Directory slots attach names to numbers: MMSI slot 3 adds LIBERTE to page 3, and telephone
    // slot 1 puts ANNA into the dialnumber heading.
    s.mmsi_numbers[3] = "211000002";
    s.mmsi_names[3] = "LIBERTE";
    s.telephone_numbers[1] = "0401234";
    s.telephone_names[1] = "ANNA";
    SkuaCall relay = call(5, 4, 8, "211000002");
    relay.distress_mmsi = "211133560";
    relay.nature = 4;
    relay.position = {7, 30, 'N', 54, 12, 'E', 9, 5};
    relay.transmitted = {3, 12, 2026, 23, 59, 58};
    SkuaCall area = call(1, 4, 2, kAreaCall, 6);
    area.position = {7, 0, 'S', 4, 0, 'W', 1, 0};
    // These appear on the area page as v05 and h10.
    area.area_height = 5;
    area.area_width = 10;
    SkuaCall dialphone = call(1, 1, 0, "002113100");
    dialphone.telephone = "0401234";
    SkuaCall unable = call(1, 5, 2, "211000002", 8);
    unable.information = 1;
    SkuaCall data = call(2, 2, 0, "211000009", 72);
    data.communication_type = 3;
    data.information = 4;
    SkuaCall position_answer = call(1, 4, 4, "211000002");
    position_answer.answer = 1;
    // With kNotEntered as the address, pages 3 and 9 show "no information", and the dialnumber
    // heading keeps its trailing space because there is no name.
    const struct {
        SkuaCall call;
        int page;
        QString line1, line2;
    } rows[] = {
        {relay, 1, "type of call", "distress relay sel"},
        {relay, 2, "call transmitted", "03 dec 2026 23:59:58"},
        {relay, 3, "radio station MMSI #", "211000002  LIBERTE"},
        {relay, 4, "ship in distress", "211133560"},
        {relay, 5, "nature of distress", "collision"},
        {relay, 6, "distress position", "54:12N 007:30E 09:05"},
        {relay, 7, "communication type", "phone        simplex"},
        {area, 1, "type of call", "geographic area call"},
        {area, 3, "geographic area", "04S 007W    v05  h10"},
        {area, 9, "working channel", "CH06"},
        {dialphone, 9, "dialnumber ANNA", "TN#:0401234"},
        {call(1, 1, 0, kNotEntered), 3, "radio station MMSI #", "no information"},
        {call(1, 1, 0, kNotEntered), 9, "dialnumber ", "TN#:no information"},
        {call(1, 4, 1, "021100000", 8), 3, "group MMSI #", "021100000"},
        {unable, 1, "type of call", "selcall ackn  unable"},
        {unable, 8, "additional info", "busy"},
        {data, 5, "priority", "shipmaster"},
        {data, 8, "additional info", "V22     1200 bps dup"},
        {data, 9, "working channel", "CH72"},
        {call(1, 2, 0, "211000002"), 9, "working channel", "no information"},
        {position_answer, 6, "position and time", "no position"},
        {position_answer, 1, "type of call", "position answer"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line1.toStdString() + " / " + row.line2.toStdString());
        const PagerScreen got = pager_page(row.call, row.page, s, kNew);
        EXPECT_EQ(got.line1, row.line1);
        EXPECT_EQ(got.line2, row.line2);
    }
}

}  // namespace
