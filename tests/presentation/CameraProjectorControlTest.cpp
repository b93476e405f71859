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
    Step(3);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_EQ(customer->GetLocalPosition(), Vector3(1.0f, 0.0f, 2.0f));
}

TEST_F(CameraProjectorControlTest, PlayingAPosePutsTheCameraAtRestOnlyForAnActiveModel)
{
    engine::Node& cameraNode = camera->GetNode();
    customer->SetActive(false);
    projector->PlayAnimWithHashId(engine::Animator::StringToHash("pose_r01_01"));
    EXPECT_EQ(cameraNode.GetLocalPosition(), Vector3(0.0f));

    customer->SetActive(true);
    projector->PlayAnimWithHashId(engine::Animator::StringToHash("pose_r01_01"));
    EXPECT_EQ(cameraNode.GetLocalPosition(), Vector3(0.0f, 1.5f, -3.0f));
}

} // namespace
} // namespace game::testing
