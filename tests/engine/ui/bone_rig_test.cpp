/*
 * Checks that BoneRig plays keyframed clips as changes on top of the bones' rest pose. The fixture
 * builds a Mascot, Body, Head chain and one two-second clip; tests then pose it at an exact time
 * with Sample or let AdvanceSeconds run the clock after Play. Expected values combine the rest
 * pose from SetUp with the clip's keys, so changing either one moves the numbers in the tests.
 */
#include "engine/ui/bone_rig.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace engine {
namespace {

class BoneRigTest : public TestEngine {
  protected:
    void SetUp() override {
        TestEngine::SetUp();
        rig = GameObject::Create("Mascot")->AddComponent<BoneRig>();
        body = GameObject::Create("Body", rig->transform())->transform();
        head = GameObject::Create("Head", body)->transform();
        // Rest values other than 0 and 1 tell a key that adds to or multiplies the rest pose from
        // one that replaces it.
        body->SetLocalPosition({0, 5, 0});
        head->SetLocalScale({2, 2, 1});
        BoneClip wave;
        wave.duration = 2;
        // Track paths start below the rig's own object, so Head is reached as Body/Head.
        wave.tracks = {{"Body", BoneChannel::Y, {{0, 0}, {1, 10}, {2, 0}}},
                       {"Body/Head", BoneChannel::Rotation, {{0, 0}, {1, 30}}},
                       {"Body/Head", BoneChannel::ScaleY, {{0, 1}, {2, 0.5f}}}};
        rig->clips["animation"] = wave;
    }
    BoneRig* rig = nullptr;
    Transform* body = nullptr;
    Transform* head = nullptr;
};

TEST_F(BoneRigTest, KeysMoveTheBonesFromTheirRestPoseEasedBetweenKeys) {
    ASSERT_TRUE(rig->Play("animation", true));
    rig->Sample(1);
    EXPECT_NEAR(body->localPosition().y, 15, 1e-4);  // rest 5 + 10
    EXPECT_NEAR(head->localEulerAngles().z, 30, 1e-3);
    EXPECT_NEAR(head->localScale().y, 2 * 0.75f, 1e-4);  // scale multiplies the rest scale
    EXPECT_NEAR(head->localScale().x, 2, 1e-4);          // an unkeyed channel stays at rest
    // Going back in time must not build on the pose sampled before: the offset is again taken from
    // rest, 5 + 1.5625.
    rig->Sample(0.25f);
    EXPECT_NEAR(body->localPosition().y, 5 + 10 * 0.15625f, 1e-4);  // smoothstep(0.25)
    rig->Sample(1.5f);
    EXPECT_NEAR(head->localEulerAngles().z, 30, 1e-3);  // after its last key a track holds it
}

TEST_F(BoneRigTest, LoopsWrapOnceClipsHoldTheirEndAndSpeedZeroFreezes) {
    rig->Play("animation", true);
    AdvanceSeconds(2.5f);
    EXPECT_TRUE(rig->playing());
    EXPECT_NEAR(rig->time(), 0.5f, 0.03f);
    rig->timeScale = 0;
    const float y = body->localPosition().y;
    AdvanceSeconds(0.5f);
    EXPECT_FLOAT_EQ(body->localPosition().y, y);

    rig->timeScale = 1;
    rig->Play("animation", false);
    AdvanceSeconds(2.5f);
    EXPECT_FALSE(rig->playing());
    // Body's last key is 0, the same as rest, so its height could not tell a held end from a
    // reset; Head's scale can.
    EXPECT_NEAR(head->localScale().y, 1, 1e-4);  // the last pose: 2 x 0.5
    rig->Stop();
    EXPECT_NEAR(head->localScale().y, 2, 1e-4);  // back at rest
    EXPECT_NEAR(body->localPosition().y, 5, 1e-4);
}

TEST_F(BoneRigTest, AnUnknownClipOrBoneIsLoggedAndLeavesThePoseAlone) {
    EXPECT_FALSE(rig->Play("dance"));
    EXPECT_FALSE(rig->playing());
    EXPECT_EQ(log->Count("BoneRig: Mascot has no clip 'dance'"), 1);
    rig->clips["animation"].tracks.push_back({"Tail", BoneChannel::X, {{0, 3}}});
    EXPECT_TRUE(rig->Play("animation"));
    EXPECT_EQ(log->Count("BoneRig: Mascot has no bone 'Tail'"), 1);
    EXPECT_NEAR(body->localPosition().y, 5, 1e-4);  // the other bones still play
}

}  // namespace
}  // namespace engine
