#include "files/eliminator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "files/data_file.h"
#include "files_fixtures.h"

namespace rqm47 {
namespace {

using test::RandomBytes;

Bytes Repeat(std::size_t count, std::uint8_t value) {
    return Bytes(count, value);
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) {
        out.insert(out.end(), p.begin(), p.end());
    }
    return out;
}

// count distinct values from `first` on, none of them 0x00.
Bytes Distinct(std::size_t count, std::uint8_t first = 1) {
    Bytes out;
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(static_cast<std::uint8_t>(first + i));
    }
    return out;
}

TEST(EliminatePassTest, HandCheckedPasses) {
    const struct {
        const char* what;
        Bytes input;
        Bytes expected;
    } cases[] = {
        {"bit maps, one literal, result three bytes shorter",
         {0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0},
         {0, 0, 6, 0x00, 0, 0, 11, 0x7F, 0x3C, 7}},
        {"tie goes to the higher value; run then full map; exactly n + 1 is accepted",
         Concat({Repeat(8, 0x10), Repeat(8, 0x20)}),
         Concat({{0, 0, 6, 0x20, 0, 0, 8, 0x81, 0x7F}, Repeat(8, 0x10)})},
        {"134 literals make 0xFF without m, then bit maps",
         Concat({Distinct(134), Repeat(20, 0x00)}),
         Concat({{0, 0, 8, 0x00, 0, 0, 20, 0xFF, 0x7F, 0x7F, 0x7E}, Distinct(134)})},
        {"133 literals then m make the longest run 0xFE",
         Concat({Distinct(133), Repeat(20, 0x00)}),
         Concat({{0, 0, 8, 0x00, 0, 0, 20, 0xFE, 0x7F, 0x7F, 0x7C}, Distinct(133)})},
        {"literals after the last m follow in order",
         {9, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 8, 7},
         {0, 0, 6, 5, 0, 0, 10, 0x3F, 0x78, 9, 8, 7}},
    };
    for (const auto& c : cases) {
        Bytes data = c.input;
        EXPECT_TRUE(EliminatePass(data)) << c.what;
        EXPECT_EQ(data, c.expected) << c.what;
    }
}

TEST(EliminatePassTest, DeclinesAPassThatGrowsByTwoOrMore) {
    for (Bytes input : {Bytes{1, 2, 3}, Concat({Repeat(6, 0x33), {0x01}}), Bytes{}}) {
        Bytes data = input;
        EXPECT_FALSE(EliminatePass(data));
        EXPECT_EQ(data, input);
    }
}

// Seven literals then m, repeated: each m costs a run byte, so the pass grows by 7 bytes and
// only the 1,100 rule can accept it. m = 0xFF wins every tie with the literals.
Bytes SparseM(std::size_t repeats) {
    Bytes out;
    std::size_t k = 0;
    for (std::size_t i = 0; i < repeats; ++i) {
        for (int j = 0; j < 7; ++j) {
            out.push_back(static_cast<std::uint8_t>(k++ % 255));
        }
        out.push_back(0xFF);
    }
    return out;
}

TEST(EliminatePassTest, AcceptsAnyGrowthWhenMOccurs1100Times) {
    Bytes below = SparseM(1099);
    const Bytes belowInput = below;
    EXPECT_FALSE(EliminatePass(below));
    EXPECT_EQ(below, belowInput);

    Bytes at = SparseM(1100);
    const std::size_t n = at.size();
    ASSERT_TRUE(EliminatePass(at));
    EXPECT_EQ(at.size(), n + 7);
    EXPECT_EQ(Bytes(at.begin(), at.begin() + 7), (Bytes{0x00, 0x04, 0x50, 0xFF, 0x00, 0x04, 0x4C}));
    EXPECT_EQ(at[7], 0x80);
    EXPECT_EQ(at[7 + 1099], 0x80);
}

TEST(EliminatorEncodeTest, AppendsTheCountOfAcceptedPasses) {
    Bytes declined{1, 2, 3};
    EliminatorEncode(declined);
    EXPECT_EQ(declined, (Bytes{1, 2, 3, 0}));

    // The first pass is accepted, the second (on its result) is declined.
    Bytes once{0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0};
    EliminatorEncode(once);
    EXPECT_EQ(once, (Bytes{0, 0, 6, 0, 0, 0, 11, 0x7F, 0x3C, 7, 1}));

    Bytes many(4112, 0x00);
    EliminatorEncode(many);
    EXPECT_GT(many.back(), 1);
    EXPECT_LT(many.size(), 100u);
}

TEST(EliminatorEncodeTest, StopsAfter255AcceptedPasses) {
    // 1,100 of every value, shuffled: passes keep being accepted (the 1,100 rule takes any
    // growth) well beyond what the count byte can hold.
    Bytes data;
    for (int v = 0; v < 256; ++v) {
        data.insert(data.end(), 1100, static_cast<std::uint8_t>(v));
    }
    std::mt19937 random(7);
    std::shuffle(data.begin(), data.end(), random);
    const Bytes input = data;
    EliminatorEncode(data);
    EXPECT_EQ(data.back(), kMaxPasses);
    // A further pass would still have been accepted: the cap, not the rule, stopped it.
    Bytes body(data.begin(), data.end() - 1);
    EXPECT_TRUE(EliminatePass(body));
    ASSERT_FALSE(EliminatorDecode(data, 2 * input.size()));
    EXPECT_EQ(data, input);
}

TEST(EliminatorRoundTripTest, RandomAndStructuredBuffers) {
    std::mt19937 random(20240601);
    std::vector<Bytes> inputs = {
        {}, {0}, {0xFF}, Repeat(4112, 0xFF), Repeat(4112, 0x00), Repeat(1, 0x80),
        SparseM(1100), Concat({Distinct(134), Repeat(20, 0)}), Concat({Distinct(250), Distinct(250)})};
    for (int i = 0; i < 200; ++i) {
        std::uniform_int_distribution<std::size_t> size(0, 5000);
        Bytes bytes = RandomBytes(random, size(random));
        // Skew half of them so that passes pay.
        if (i % 2 == 0) {
            std::uniform_int_distribution<int> few(0, 3);
            for (auto& b : bytes) {
                b = static_cast<std::uint8_t>(b % 4 == 0 ? b : few(random) * 0x40);
            }
        }
        inputs.push_back(std::move(bytes));
    }
    for (const Bytes& input : inputs) {
        Bytes data = input;
        EliminatorEncode(data);
        ASSERT_FALSE(EliminatorDecode(data, 2 * input.size() + kMaxPasses))
            << "size " << input.size();
        ASSERT_EQ(data, input);
    }
}

TEST(EliminatorRoundTripTest, RandomAndStructuredImages) {
    std::mt19937 random(4112);
    std::vector<RadioModel> models = {test::StartedModel(), test::FullChannelModel()};
    for (int i = 0; i < 50; ++i) {
        RadioModel model = test::StartedModel();
        const Bytes bytes = RandomBytes(random, kRadioMemorySize);
        // Fill a random share of the records; the rest keep the default contents.
        std::uniform_int_distribution<int> share(0, 100);
        const int percent = share(random);
        for (int a = 0; a < kRadioMemorySize; ++a) {
            if (share(random) < percent) {
                model.radioImage.SetAddress(a, bytes[static_cast<std::size_t>(a)]);
            }
        }
        models.push_back(model);
    }
    for (const RadioModel& model : models) {
        const Bytes plain = PlainLayout(model);
        Bytes data = EncodeDataFile(model);
        EXPECT_LE(data.size(), kMaxDataFileSize);
        ASSERT_FALSE(EliminatorDecode(data, kPlainFileSize + kMaxPasses));
        ASSERT_EQ(data, plain);
    }
}

// Builds one pass by hand: header, controls, literals.
Bytes Pass(std::size_t c, std::uint8_t m, std::size_t count, Bytes controls, Bytes literals) {
    Bytes out{static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
              static_cast<std::uint8_t>(c), m, static_cast<std::uint8_t>(count >> 16),
              static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
    out.insert(out.end(), controls.begin(), controls.end());
    out.insert(out.end(), literals.begin(), literals.end());
    return out;
}

// Restores to Pass(5, 9, 1, {0x40}, {}), which restores to {9}.
const Bytes kTwoPasses = Pass(5, 0, 1, {0x40}, {0, 5, 9, 0, 0, 1, 0x40});

TEST(EliminatorDecodeTest, RefusesMalformedInputAndLeavesItAsItWas) {
    const struct {
        const char* what;
        Bytes input;
    } cases[] = {
        {"empty", {}},
        {"pass shorter than its header", {0, 0, 4, 0, 0, 0, 1}},
        {"C below 4", Concat({Pass(3, 0, 0, {}, {1, 2}), {1}})},
        {"C past the end", Concat({Pass(40, 0, 1, {0x40}, {}), {1}})},
        {"C of 2^24 - 1", Concat({Pass(0xFFFFFF, 0, 1, {0x40}, {}), {1}})},
        {"M beyond what the controls place", Concat({Pass(5, 0, 8, {0x7F}, {}), {1}})},
        {"M of 2^24 - 1", Concat({Pass(5, 0, 0xFFFFFF, {0x7F}, {}), {1}})},
        {"controls run out", Concat({Pass(5, 0, 7, {0x40}, {1, 2, 3, 4, 5, 6}), {1}})},
        {"literals run out in a map", Concat({Pass(5, 0, 1, {0x01}, {1, 2, 3}), {1}})},
        {"literals run out in a run", Concat({Pass(5, 0, 1, {0x80}, {1, 2, 3}), {1}})},
        {"long run without literals", Concat({Pass(6, 0, 1, {0xFF, 0x40}, {}), {1}})},
        {"0x00 map without its seven literals", Concat({Pass(5, 0, 1, {0x00}, {1, 2, 3}), {1}})},
        {"0x00 places no m", Concat({Pass(5, 0, 1, {0x00}, Repeat(7, 1)), {1}})},
        {"pass count larger than the data supports", Concat({kTwoPasses, {3}})},
        {"second pass's C points past its end",
         Concat({Pass(5, 0, 1, {0x40}, {0, 0x40, 9, 0, 0, 1, 0x40}), {2}})},
    };
    for (const auto& c : cases) {
        Bytes data = c.input;
        const auto error = EliminatorDecode(data, 1 << 20);
        ASSERT_TRUE(error.has_value()) << c.what;
        EXPECT_FALSE(error->reason.empty()) << c.what;
        EXPECT_EQ(data, c.input) << c.what;
    }
}

TEST(EliminatorDecodeTest, AcceptsWhatTheFormatAllows) {
    // Count 0: the data itself; trailing bits after the last m are not read; M = 0 takes no
    // control byte. The encoder never writes 0x00 nor control bytes beyond the last m, but the
    // format's algorithm reads them: 0x00 is seven literals, unused control bytes are skipped.
    const struct {
        Bytes input;
        Bytes expected;
    } cases[] = {
        {{7, 8, 0}, {7, 8}},
        {Concat({Pass(5, 9, 1, {0x7F}, {}), {1}}), {9}},
        {Concat({Pass(4, 9, 0, {}, {1, 2}), {1}}), {1, 2}},
        {Concat({kTwoPasses, {2}}), {9}},
        {Concat({Pass(6, 0, 1, {0x00, 0x40}, Repeat(7, 1)), {1}}), {1, 1, 1, 1, 1, 1, 1, 0}},
        {Concat({Pass(7, 0, 1, {0x40, 0x00, 0xFF}, {5, 6}), {1}}), {0, 5, 6}},
        {Concat({Pass(6, 9, 0, {0x12, 0x80}, {1}), {1}}), {1}},
    };
    for (const auto& c : cases) {
        Bytes data = c.input;
        ASSERT_FALSE(EliminatorDecode(data, 100)) << ::testing::PrintToString(c.input);
        EXPECT_EQ(data, c.expected);
    }
}

TEST(EliminatorDecodeTest, BoundsEveryRestoredLength) {
    // Each pass of this chain restores 7 bytes of m per control byte; a chain of them would
    // multiply the size, so the bound stops it at the first pass that exceeds it.
    Bytes data = Concat({Pass(4 + 100, 0, 700, Repeat(100, 0x7F), {}), {1}});
    Bytes copy = data;
    EXPECT_TRUE(EliminatorDecode(copy, 699).has_value());
    EXPECT_EQ(copy, data);
    ASSERT_FALSE(EliminatorDecode(copy, 700));
    EXPECT_EQ(copy, Repeat(700, 0));

    // Without passes the data themselves are the result, bound as well.
    Bytes plain = {1, 2, 3, 0};
    EXPECT_TRUE(EliminatorDecode(plain, 2).has_value());
    EXPECT_EQ(plain, (Bytes{1, 2, 3, 0}));
    ASSERT_FALSE(EliminatorDecode(plain, 3));
    EXPECT_EQ(plain, (Bytes{1, 2, 3}));
}

}  // namespace
}  // namespace rqm47
