#pragma once

#include <string>
#include <string_view>

#include "settings/image_field.h"

namespace rqm47 {

// The DTMF dialog's fields: sending duration and interval (record 0xD2 bytes 0-1), the side
// tone and the two ANI switches (bits of the options record that Optional Features leaves
// alone), the ANI code (0xE00-0xE04) and the fifteen code memories (5 digits every 8 bytes from
// 0xE08; the three bytes after each are not touched).
namespace dtmf {

inline constexpr int kSettingsRecord = 0xD2;
inline constexpr int kCodeRecord = 0xE0;
inline constexpr int kAniLength = 5;
inline constexpr int kCodeCount = 15;
inline constexpr int kCodeLength = 5;
inline constexpr int kFirstCodeOffset = 8;  // from the start of record 0xE0
inline constexpr int kCodeStride = 8;
inline constexpr int kDefaultListPosition = 3;  // 80 ms

inline constexpr TextPair kSideTones[] = {
    {"OFF", "关"}, {"KeyDown", "按键"}, {"SendANI", "发身份码"}, {"KeyDown + SendANI", "按键+发身份码"}};
inline constexpr ListPart kMilliseconds[] = {Numbers(50, 10, 196)};  // 50-2000 ms
inline constexpr ListPart kSideToneList[] = {Texts(kSideTones)};

// The frame of the lists, the ANI code and its switches; the code memories form the grid.
inline constexpr int kEncodeGroup = 0;
inline constexpr int kCodeGroup = 1;
inline constexpr Caption kGroups[] = {{"DTMF Encode", "DTMF 编码"}, {"", ""}};
inline constexpr Caption kNumberCaption{"Number", "码组"};
inline constexpr Caption kCodeCaption{"Code", "发送编码"};

inline constexpr std::string_view kCodeKeys[kCodeCount] = {
    "dtmf-code-1",  "dtmf-code-2",  "dtmf-code-3",  "dtmf-code-4",  "dtmf-code-5",
    "dtmf-code-6",  "dtmf-code-7",  "dtmf-code-8",  "dtmf-code-9",  "dtmf-code-10",
    "dtmf-code-11", "dtmf-code-12", "dtmf-code-13", "dtmf-code-14", "dtmf-code-15"};

// Code memory n (1-15): its five digits, at radio address 0xE08 + 8 * (n - 1); row n of the
// dialog's grid. Memory 1 holds "20202" and memory 15 "30303" by default.
constexpr ImageField CodeMemory(int n) {
    const int offset = kFirstCodeOffset + kCodeStride * (n - 1);
    const std::string_view initial = n == 1 ? "20202" : n == kCodeCount ? "30303" : "";
    return Digits(kCodeKeys[n - 1], {kCodeRecord + offset / kRecordSize, offset % kRecordSize, kCodeLength},
                  kCodeCaption, initial, 0xF, 0)
        .Place(kCodeGroup, n - 1);
}

inline constexpr ImageField kFields[] = {
    List("dtmf-duration", {kSettingsRecord, 0, 0, 8}, {"DTMF sending duration[ms]", "DTMF 发码持续时间[毫秒]"},
         kMilliseconds, kDefaultListPosition).Place(0, 0),
    List("dtmf-interval", {kSettingsRecord, 1, 0, 8}, {"DTMF sending interval[ms]", "DTMF 发码间断时间[毫秒]"},
         kMilliseconds, kDefaultListPosition).Place(0, 1),
    List("side-tone", {kOptionsRecord, 2, 4, 2}, {"DTMF Side Tone", "DTMF 侧音"}, kSideToneList, 3)
        .Place(0, 2),
    // Fewer than three digits stored read as "80808".
    Digits("ani-code", {kCodeRecord, 0, kAniLength}, {"ANI Code", "本机身份码"}, "80808", 9, 3)
        .Place(0, 3),
    Check("ani-on-press", {kOptionsRecord, 12, 6}, {"Press PTT to Send", "PTT 按下发送"}, false)
        .Place(0, 4),
    Check("ani-on-release", {kOptionsRecord, 12, 7}, {"Release PTT to Send", "PTT 松开发送"}, true)
        .Place(0, 5),
    CodeMemory(1),  CodeMemory(2),  CodeMemory(3),  CodeMemory(4),  CodeMemory(5),
    CodeMemory(6),  CodeMemory(7),  CodeMemory(8),  CodeMemory(9),  CodeMemory(10),
    CodeMemory(11), CodeMemory(12), CodeMemory(13), CodeMemory(14), CodeMemory(15),
};

inline constexpr int kAniIndex = FieldIndex(kFields, "ani-code");
inline constexpr int kFirstCodeIndex = FieldIndex(kFields, "dtmf-code-1");
static_assert(kAniIndex >= 0 && kFirstCodeIndex >= 0 &&
              FieldIndex(kFields, "dtmf-code-15") == kFirstCodeIndex + kCodeCount - 1);

}  // namespace dtmf

inline constexpr FieldSet kDtmf{"dtmf", {"DTMF", "DTMF"}, dtmf::kGroups, dtmf::kFields};

// The ANI code the box keeps when it is left: a typed code of fewer than three digits cannot be
// entered, and the box returns to the code it held when it got the focus.
inline std::string AniCodeOnLeaving(std::string_view typed, std::string_view held) {
    const ImageField& ani = dtmf::kFields[dtmf::kAniIndex];
    return std::string(typed.size() < static_cast<std::size_t>(ani.minLength) ? held : typed);
}

}  // namespace rqm47
