/*
 * Checks how the projector's preview camera is reset, put at rest and turned around a target by
 * touch or mouse. The base fixture wires a camera and a customer to the projector, and the orbit
 * fixture adds a focus point. Input is injected first, then a frame is stepped, and then the
 * projector's update is called by hand, so a test decides exactly which input each update sees.
 * Expected positions follow from a camera that keeps ten units from its target.
 */
#include "presentation/CameraProjectorControl.h"

#include "CameraControlTestScene.h"

namespace game::testing
{
namespace
{

using engine::Vector3;

class CameraProjectorControlTest : public CameraControlTestScene
{
protected:
    CameraProjectorControlTest()
    {
        engine::Node& cameraNode = MakeNode("PreviewCamera");
        camera = &cameraNode.AddComponent<engine::Camera>();
        customer = &MakeNode("Customer");
        // The customer starts away from zero, so the tests can see whether a reset has moved it.
        customer->SetLocalPosition({1.0f, 0.0f, 2.0f});
        projector = &MakeNode("Projector").AddComponent<CameraProjectorControl>();
        projector->cameraPreview = engine::Ref<engine::Camera>(camera);
        projector->cameraPreviewTransform = engine::Ref<engine::Node>(&cameraNode);
        projector->cameraDefaultLocalPos = {0.0f, 1.5f, -3.0f};
        projector->cameraDefaultLocalRotate = {10.0f, 0.0f, 0.0f};
        projector->animatorCus = engine::Ref<engine::Animator>(&customer->AddComponent<engine::Animator>());
    }

    engine::Camera* camera = nullptr;
    engine::Node* customer = nullptr;
    CameraProjectorControl* projector = nullptr;
};

TEST_F(CameraProjectorControlTest, TheResetHidesTheCameraForTwoFramesWhileTheCustomerTurnsBack)
{
    projector->ResetCustomerRotate();
    EXPECT_FALSE(camera->IsEnabled());
    Step();
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(1.0f, 0.0f, 2.0f));
    // The second frame moves and turns the customer and switches the camera back on, so the jump
    // itself is not filmed.
    Step();
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(0.0f));
    EXPECT_TRUE(
        engine::math::Approximately(customer->GetLocalRotation(), engine::math::FromEulerDegrees({0.0f, 90.0f, 0.0f})));
}

TEST_F(CameraProjectorControlTest, SwitchingTheProjectorOffStopsARunningReset)
{
    projector->ResetCustomerRotate();
    projector->UpdateStatusProjector(false);
    // Three frames are one more than a reset needs, so a reset still running would have switched
    // the camera on by now.
    Step(3);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(1.0f, 0.0f, 2.0f));
}

TEST_F(CameraProjectorControlTest, PlayingAPosePutsTheCameraAtRestOnlyForAnActiveModel)
{
    engine::Node& cameraNode = camera->GetNode();
    // With the model inactive the call leaves the camera at zero instead of moving it to its
    // default position.
    customer->SetActive(false);
    projector->PlayAnimWithHashId(engine::Animator::StringToHash("pose_r01_01"));
    EXPECT_EQ(cameraNode.GetLocalPosition(), Vector3(0.0f));

    customer->SetActive(true);
    projector->PlayAnimWithHashId(engine::Animator::StringToHash("pose_r01_01"));
    EXPECT_EQ(cameraNode.GetLocalPosition(), Vector3(0.0f, 1.5f, -3.0f));
}

class CameraOrbitTest : public CameraProjectorControlTest
{
protected:
    CameraOrbitTest()
    {
        target = &MakeNode("Focus");
        target->SetPosition({1.0f, 0.0f, 0.0f});
        projector->targetFocus = engine::Ref<engine::Node>(target);
    }

    // The step comes first so that the input system has taken in the injected touches before
    // UpdateControl reads them.
    void Frame()
    {
        Step();
        projector->UpdateControl();
    }

    engine::Node* target = nullptr;
};

TEST_F(CameraOrbitTest, OneFingerTurnsTheCameraAroundTheTarget)
{
    input.InjectTouchDown(0, {500.0f, 500.0f});
    Frame();
    EXPECT_TRUE(projector->isTouching);
    // 100 pixels across: 90 degrees about the world's up axis, turned the other way (isInverseX).
    input.InjectTouchMove(0, {600.0f, 500.0f});
    Frame();
    // At a yaw of 270 degrees the camera looks along (-1, 0, 0). Ten units back from the target at
    // (1, 0, 0) is (11, 0, 0).
    EXPECT_NEAR(glm::distance(camera->GetNode().GetPosition(), Vector3(11.0f, 0.0f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_NEAR(projector->cameraLocalRotateCurrent.y, 270.0f, 1e-3f);
    EXPECT_EQ(projector->cameraLocalPositionCurrent, camera->GetNode().GetLocalPosition());

    // Without the inversion, 50 pixels add 45 degrees to 270 and give 315. The 60 pixels of
    // vertical movement must have no effect while blockRotateX is set.
    projector->isInverseX = false;
    projector->blockRotateX = true;
    input.InjectTouchMove(0, {650.0f, 560.0f});
    Frame();
    EXPECT_NEAR(projector->cameraLocalRotateCurrent.x, 0.0f, 1e-3f) << "no vertical orbit";
    EXPECT_NEAR(projector->cameraLocalRotateCurrent.y, 315.0f, 1e-3f);
    input.InjectTouchUp(0);
    Frame();
    EXPECT_FALSE(projector->isTouching);
}

TEST_F(CameraOrbitTest, TwoFingersPauseTheOrbitUntilTheyAreLifted)
{
    input.InjectTouchDown(0, {500.0f, 500.0f});
    Frame();
    input.InjectTouchDown(1, {700.0f, 500.0f});
    Frame();
    // Noted while both fingers are down. Lifting one and dragging the other must not change it; a
    // new touch after both are lifted turns the camera again.
    const Vector3 before = camera->GetNode().GetPosition();
    input.InjectTouchUp(1);
    Frame();
    input.InjectTouchMove(0, {600.0f, 500.0f});
    Frame();
    EXPECT_EQ(camera->GetNode().GetPosition(), before) << "one finger left after a pinch does not turn";
    input.InjectTouchUp(0);
    Frame();
    Frame();
    input.InjectTouchDown(0, {500.0f, 500.0f});
    Frame();
    input.InjectTouchMove(0, {600.0f, 500.0f});
    Frame();
    EXPECT_NE(camera->GetNode().GetPosition(), before);
}

TEST_F(CameraOrbitTest, TheMouseTurnsByHalfATurnPerViewport)
{
    const float width = static_cast<float>(camera->GetPixelWidth());
    input.InjectMouseMove({width * 0.5f, 100.0f});
    input.InjectMouseButton(0, true);
    Step();
    // This first update with the button down sets the point from which the drag to 0.6 of the
    // width is measured.
    projector->UpdateWithMouse();
    input.InjectMouseMove({width * 0.6f, 100.0f});
    Step();
    projector->UpdateWithMouse();
    // (previous - current) x 180 = -18 degrees, turned the other way: 18 degrees about up.
    const float yaw = glm::radians(18.0f);
    // With a yaw of 18 degrees the sine is about 0.309 and the cosine 0.951, so the camera should
    // stand near (-2.09, 0, -9.51).
    const Vector3 expected = target->GetPosition() - Vector3(std::sin(yaw), 0.0f, std::cos(yaw)) * 10.0f;
    EXPECT_NEAR(glm::distance(camera->GetNode().GetPosition(), expected), 0.0f, 1e-4f);
}

} // namespace
} // namespace game::testing
