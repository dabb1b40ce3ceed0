#include "platform/sdl/LateLibrary.h"

#include <gtest/gtest.h>

#include "platform/sdl/SdlMixer.h"

namespace tenring {
namespace {

TEST(LateLibrary, AMissingLibraryOrFunctionIsReportedNotFatal) {
    LateLibrary missing("libtenring-not-installed.so.0");
    EXPECT_FALSE(missing.open());
    EXPECT_FALSE(missing.error().empty());
    EXPECT_EQ(missing.function("Mix_OpenAudio"), nullptr);

    LateLibrary mixer(TENRING_MIXER_LIBRARY);
    ASSERT_TRUE(mixer.open()) << mixer.error();
    EXPECT_NE(mixer.function("Mix_OpenAudio"), nullptr);
    EXPECT_EQ(mixer.function("Mix_NoSuchFunction"), nullptr);
    EXPECT_NE(mixer.error().find("Mix_NoSuchFunction"), std::string::npos);
}

TEST(LateLibrary, TheMixerTableFindsEveryFunctionTheSoundCalls) {
    std::string why;
    const MixerFunctions* mix = mixerFunctions(&why);
    ASSERT_NE(mix, nullptr) << why;
    EXPECT_EQ(mix->OpenAudio, &::Mix_OpenAudio);  // the same library the tests link
    EXPECT_EQ(mix->PlayChannelTimed, &::Mix_PlayChannelTimed);
}

}  // namespace
}  // namespace tenring
