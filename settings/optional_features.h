/*
 * Describes the Optional Features dialog as constant tables: the entry lists of its drop-downs,
 * its frames, and one field per control that ties a key and a caption to a record, a byte and a
 * bit range. kOptionalFeatures bundles the frames and fields under the set's key and caption, so
 * the order of kFields is the order in which SettingValues lists them. Two field positions are
 * found by key at compile time, so the power-on message box can be enabled from the decoded
 * power-on display.
 */
#pragma once

#include <span>

#include "model/radio_image.h"
#include "settings/field_codec.h"
#include "settings/image_field.h"

namespace rqm47 {

// The Optional Features dialog's fields: the options record (0x82) and the power-on message
// (record 0x84 bytes 0-6). Bits of record 0x82 that are not listed belong to other areas (the
// VFO band bits, the DTMF side tone and ANI switches) or to nobody, and are never touched here.
namespace optional_features {

// Each pair is the English text, then the Chinese one.
inline constexpr TextPair kOff[] = {{"OFF", "关"}};
inline constexpr TextPair kOffOn[] = {{"OFF", "关"}, {"ON", "开"}};
inline constexpr TextPair kScanModes[] = {{"TO", "时间"}, {"CO", "载波"}, {"SE", "搜索"}};
inline constexpr TextPair kDualWatchBands[] = {{"OFF", "关"}, {"Band-A", "A段"}, {"Band-B", "B段"}};
inline constexpr TextPair kBatterySaveRatios[] = {
    {"OFF", "关"}, {"1:1", ""}, {"1:2", ""}, {"1:3", ""}, {"1:4", ""}};
inline constexpr TextPair kAlarmModes[] = {
    {"SITE", "现场"}, {"TONE", "发射报警音"}, {"CODE", "发射报警码"}};
inline constexpr TextPair kBacklightColours[] = {
    {"OFF", "关"}, {"Color 1", "色彩 1"}, {"Color 2", "色彩 2"}, {"Color 3", "色彩 3"}};
inline constexpr TextPair kChannelDisplays[] = {
    {"Channel", "信道号"}, {"Channel+Name", "信道号+名称"}, {"Channel+Freq", "信道号+频率"}};
inline constexpr TextPair kPowerOnDisplays[] = {{"Full", "满屏"}, {"Msg", "开机信息"}};

// Position p shows 15 × (p + 1) seconds: position 0 is 15 s, position 3 is 60 s and position 39 is
// 600 s, stored in all eight bits of byte 5.
inline constexpr ListPart kTimeOutTimer[] = {Numbers(15, 15, 40)};  // 15-600 s
inline constexpr ListPart kZeroToNine[] = {Numbers(0, 1, 10)};
// "OFF" takes position 0, so position n from 1 to 10 shows n; the eleven positions fit the four
// bits VOX has.
inline constexpr ListPart kOffOneToTen[] = {Texts(kOff), Numbers(1, 1, 10)};
inline constexpr ListPart kOffOnList[] = {Texts(kOffOn)};
inline constexpr ListPart kScanModeList[] = {Texts(kScanModes)};
inline constexpr ListPart kDualWatchList[] = {Texts(kDualWatchBands)};
inline constexpr ListPart kBatterySaveList[] = {Texts(kBatterySaveRatios)};
// Six positions, "OFF" then 1-5, for the four-bit lamp field.
inline constexpr ListPart kOffOneToFive[] = {Texts(kOff), Numbers(1, 1, 5)};
// 31 positions, showing 0 to 30.
inline constexpr ListPart kZeroToThirty[] = {Numbers(0, 1, 31)};
// 128 positions showing 1-128, so the position stored is the channel count less one.
inline constexpr ListPart kChannelCounts[] = {Numbers(1, 1, 128)};
inline constexpr ListPart kAlarmModeList[] = {Texts(kAlarmModes)};
// Eleven positions: "OFF", then 100 to 1000 ms. The two relay tail fields share this list, one in
// the low four bits of byte 6 and one in the high four bits.
inline constexpr ListPart kRelayTail[] = {Texts(kOff), Numbers(100, 100, 10)};  // ms
inline constexpr ListPart kBacklightList[] = {Texts(kBacklightColours)};
inline constexpr ListPart kChannelDisplayList[] = {Texts(kChannelDisplays)};
inline constexpr ListPart kPowerOnDisplayList[] = {Texts(kPowerOnDisplays)};

// Groups (frames) of the dialog.
inline constexpr int kMain = 0;
inline constexpr int kBacklight = 1;
inline constexpr int kChannelMode = 2;
inline constexpr int kPowerOn = 3;
// Indexed by kMain, kBacklight, kChannelMode and kPowerOn; the main group has empty captions.
inline constexpr Caption kGroups[] = {
    {"", ""}, {"BackLight", "背光"}, {"Channel Mode", "信道模式下"}, {"Power On", "开机"}};

inline constexpr int kOptions = kOptionsRecord;
inline constexpr int kLeft = 0;
// Column argument of Place: the main group's check boxes sit in kRight, on the same rows as the
// lists.
inline constexpr int kRight = 1;

// Several fields share one byte by bit ranges that must not overlap. Byte 4 holds squelch in bits
// 0-3 and VOX in bits 4-7. Byte 0 holds channel display A (bits 0-1), key lock (4), auto key lock
// (5) and scan mode (6-7). tx-under-dual-watch takes bits 6-7 of byte 1 but is read-only and
// hidden. Reset is kept as decoded, so neither can be set by key.
inline constexpr ImageField kFields[] = {
    List("time-out-timer", {kOptions, 5, 0, 8}, {"Time Out Timer[s]", "发射超时定时器[秒]"},
         kTimeOutTimer, 3).Place(kMain, 0),
    List("squelch-level", {kOptions, 4, 0, 4}, {"Squelch Level", "静噪电平"}, kZeroToNine, 5)
        .Place(kMain, 1),
    List("vox", {kOptions, 4, 4, 4}, {"VOX", "声控"}, kOffOneToTen, 0).Place(kMain, 2),
    List("voice-annunciation", {kOptions, 1, 4, 1}, {"Voice Annunciation", "操作语音提示"},
         kOffOnList, 1).Place(kMain, 3),
    List("scan-mode", {kOptions, 0, 6, 2}, {"Scan Mode", "扫描方式"}, kScanModeList, 0)
        .Place(kMain, 4),
    List("tx-under-dual-watch", {kOptions, 1, 6, 2}, {"Tx Under Dual-Watch", "双守候发射选择"},
         kDualWatchList, 0).Place(kMain, 5).ReadOnly().Hidden(),
    List("battery-save", {kOptions, 10, 4, 4}, {"BatterySave Mode", "省电模式"}, kBatterySaveList, 3)
        .Place(kMain, 5),
    List("lamp", {kOptions, 3, 4, 4}, {"Lamp", "指示灯"}, kOffOneToFive, 5).Place(kMain, 6),
    List("ptt-id-delay", {kOptions, 11, 0, 8}, {"PTT-ID Delay", "发ID延迟"}, kZeroToThirty, 5)
        .Place(kMain, 7),
    List("cht", {kOptions, kChannelCountByte, 0, 8}, {"CHT", "信道数"}, kChannelCounts, 127)
        .Place(kMain, 8),
    List("alarm-mode", {kOptions, 2, 6, 2}, {"Alarm Mode", "报警模式"}, kAlarmModeList, 1)
        .Place(kMain, 9),
    List("relay-tail-eliminate", {kOptions, 6, 0, 4},
         {"Relay Tail eliminate[ms]", "过中继尾音消除[毫秒]"}, kRelayTail, 5).Place(kMain, 10),
    List("relay-tail-detection", {kOptions, 6, 4, 4},
         {"Relay Tail detection[ms]", "过中继尾音检测[毫秒]"}, kRelayTail, 0).Place(kMain, 11),
    Check("key-lock", {kOptions, 0, 4}, {"Key Lock", "键盘锁"}, false).Place(kMain, 0, kRight),
    Check("auto-key-lock", {kOptions, 0, 5}, {"Auto Key Lock", "自动键盘锁"}, false)
        .Place(kMain, 1, kRight),
    Check("beep", {kOptions, 1, 3}, {"Beep", "哔音"}, true).Place(kMain, 2, kRight),
    Check("bcl", {kOptions, 1, 5}, {"BCL", "繁忙锁定"}, false).Place(kMain, 3, kRight),
    Check("roger-tone", {kOptions, 2, 2}, {"Roger Tone", "发射结束提示音"}, false)
        .Place(kMain, 4, kRight),
    Check("fm-radio", {kOptions, 10, 3}, {"FM Radio", "FM 收音机"}, true).Place(kMain, 5, kRight),
    Check("dual-watch", {kOptions, 3, 3}, {"Dual Watch", "启动双守候"}, true)
        .Place(kMain, 9, kRight),
    Check("alarm-sound", {kOptions, 12, 3}, {"Alarm Sound", "报警时发送报警音"}, true)
        .Place(kMain, 10, kRight),
    Check("tail-eliminate", {kOptions, 10, 2}, {"Tail eliminate", "尾音消除"}, true)
        .Place(kMain, 11, kRight),
    List("wait-backlight", {kOptions, 2, 0, 2}, {"Wait BackLight", "待机背光"}, kBacklightList, 3)
        .Place(kBacklight, 0),
    List("rx-backlight", {kOptions, 3, 0, 2}, {"RX BackLight", "接收背光"}, kBacklightList, 2)
        .Place(kBacklight, 1),
    List("tx-backlight", {kOptions, 10, 0, 2}, {"TX BackLight", "发射背光"}, kBacklightList, 1)
        .Place(kBacklight, 2),
    Check("menu", {kOptions, 12, 4}, {"Menu", "菜单"}, true).Place(kChannelMode, 0, kLeft),
    Check("reset", {kOptions, 12, 5}, {"Reset", "复位"}, true).Place(kChannelMode, 0, kRight).Kept(),
    List("channel-display-a", {kOptions, 0, 0, 2}, {"Channel Dis.-A", "信道显示方式-A"},
         kChannelDisplayList, 1).Place(kChannelMode, 1),
    List("channel-display-b", {kOptions, 1, 0, 2}, {"Channel Dis.-B", "信道显示方式-B"},
         kChannelDisplayList, 2).Place(kChannelMode, 2),
    List("power-on-display", {kOptions, 2, 3, 1}, {"PowerOn Dis.", "开机显示方式"},
         kPowerOnDisplayList, 0).Place(kPowerOn, 0),
    Text("power-on-message", {kPowerOnMessageRecord, 0, kPowerOnMessageLength},
         {"PowerOn Msg", "开机信息"}, "WELCOME", 32, 122).Place(kPowerOn, 1),
};

// These are found by key rather than by position, so reordering kFields keeps them right. The
// check below stops the build if either key is missing.
inline constexpr int kPowerOnDisplayIndex = FieldIndex(kFields, "power-on-display");
inline constexpr int kPowerOnMessageIndex = FieldIndex(kFields, "power-on-message");
static_assert(kPowerOnDisplayIndex >= 0 && kPowerOnMessageIndex >= 0);

}  // namespace optional_features

// The set's key, caption, groups and fields; no area codec is passed.
inline constexpr FieldSet kOptionalFeatures{
    "optional-features", {"Optional Features", "可选功能"}, optional_features::kGroups,
    optional_features::kFields};

// The message box is open for editing only while the power-on display shows the message
// ("Msg"); with "Full" it is disabled, and its text is still written.
constexpr bool PowerOnMessageEnabled(std::int64_t powerOnDisplayPosition) {
    // Position 0 is "Full", the first entry of kPowerOnDisplays; every other position enables the
    // box.
    return powerOnDisplayPosition != 0;
}

// Expects the set's decoded values, indexed in kFields order.
inline bool PowerOnMessageEnabled(std::span<const FieldValue> optionalFeatures) {
    return PowerOnMessageEnabled(
        optionalFeatures[static_cast<std::size_t>(optional_features::kPowerOnDisplayIndex)].number);
}

}  // namespace rqm47
