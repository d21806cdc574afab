/*
 * Drives the desktop back end's DirectInput joystick code against fakes. Each joystick is offered
 * through EnumJoysticksProc as enumeration would offer it. The tests then cover set-up, rejection,
 * the limit on count, reading with re-acquiring, following a replaced screen window, and
 * constant-force feedback. A FakeDirectInput is plugged into the InputDevice's back end before any
 * offer. The fake joysticks and effects count references, acquires, polls and created forces, so
 * release and call order can be checked when the device is destroyed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <memory>

#include "fake_direct_input.h"
#include "devices/desktop/input_device_back_end.h"

namespace {

// The struct is zeroed first, so copying at most MAX_PATH - 1 characters always leaves a
// terminator in both name fields.
DIDEVICEINSTANCEA Instance(const char* name, const char* product) {
  DIDEVICEINSTANCEA instance = {};
  instance.dwSize = sizeof instance;
  std::strncpy(instance.tszInstanceName, name, MAX_PATH - 1);
  std::strncpy(instance.tszProductName, product, MAX_PATH - 1);
  return instance;
}

// An input device on fake DirectInput, its joysticks offered one by one as DirectInput's
// enumeration would. The fakes outlive the device, which releases them.
class JoystickTest : public testing::Test {
 protected:
  JoystickTest() {
    input_ = std::make_unique<InputDevice>();
    // Must be set before any Offer, because the enumeration callback creates each joystick through
    // this object.
    input_->backEnd->directInput = &directInput_;
  }

  // A deque keeps earlier elements in place when it grows, so the references tests hold stay valid
  // across later calls.
  FakeJoystick& NewJoystick() { return joysticks_.emplace_back(); }
  FakeEffect& NewEffect() { return effects_.emplace_back(); }

  // A null joystick fails to be created.
  void Offer(FakeJoystick* joystick, const char* name = "Pad", const char* product = "Pad") {
    // The fake creates devices from this list in order, so each Offer makes exactly the joystick
    // it names available.
    directInput_.devices.push_back(joystick);
    const DIDEVICEINSTANCEA instance = Instance(name, product);
    // The device itself is the enumeration context, as DirectInput would pass it; the callback's
    // answer is kept for tests that check whether enumeration goes on.
    lastAnswer_ = EnumJoysticksProc(&instance, input_.get());
  }

  FakeDirectInput directInput_;
  std::deque<FakeJoystick> joysticks_;
  std::deque<FakeEffect> effects_;
  // Declared after the fakes, so it is destroyed before them and can release them while they still
  // exist.
  std::unique_ptr<InputDevice> input_;
  // Holds -1 until the first Offer.
  int lastAnswer_ = -1;
};

TEST_F(JoystickTest, AKeptJoystickIsSetUpAcquiredAndNamed) {
  FakeJoystick& joystick = NewJoystick();
  Offer(&joystick, "Stick 1", "Flight Yoke");
  EXPECT_EQ(lastAnswer_, DIENUM_CONTINUE);
  ASSERT_EQ(input_->GetJoystickCount(), 1);
  EXPECT_EQ(input_->backEnd->joysticks[0], &joystick);
  EXPECT_EQ(joystick.references, 1);  // the version-2 interface only
  EXPECT_EQ(joystick.level, input_levels::kExclusiveForeground);
  EXPECT_EQ(joystick.rangedAxes, (std::vector<DWORD>{DIJOFS_X, DIJOFS_Y, DIJOFS_Z, DIJOFS_RX,
                                                      DIJOFS_RY, DIJOFS_RZ}));
  EXPECT_EQ(joystick.acquires, 1);
  BasicString name;
  input_->GetJoystickName(0, &name);
  // The name joins the instance name and the product name with a comma and a space.
  EXPECT_STREQ(name.CStr(), "Stick 1, Flight Yoke");
  input_->GetJoystickName(1, &name);
  // An index past the last joystick yields an empty name rather than failing.
  EXPECT_STREQ(name.CStr(), "");
  input_.reset();
  EXPECT_EQ(joystick.references, 0);
  EXPECT_EQ(joystick.unacquires, 1);
  EXPECT_EQ(directInput_.references, 0);
}

// A joystick is rejected when it lacks the version-2 interface, refuses a dead zone or cannot be
// created; none of these takes a slot, so the good one offered fourth is still index 0.
TEST_F(JoystickTest, RejectedJoysticksAreReleasedAndNotCounted) {
  FakeJoystick& withoutVersion2 = NewJoystick();
  withoutVersion2.offersVersion2 = false;
  FakeJoystick& withoutDeadZone = NewJoystick();
  withoutDeadZone.refusesDeadZone = true;
  FakeJoystick& good = NewJoystick();
  Offer(&withoutVersion2);
  Offer(&withoutDeadZone);
  Offer(nullptr);  // cannot be created
  Offer(&good);
  EXPECT_EQ(lastAnswer_, DIENUM_CONTINUE);
  EXPECT_EQ(input_->GetJoystickCount(), 1);
  EXPECT_EQ(input_->backEnd->joysticks[0], &good);
  EXPECT_EQ(withoutVersion2.references, 0);
  EXPECT_EQ(withoutDeadZone.references, 0);
  // Refusing the dead zone stops set-up before acquisition.
  EXPECT_EQ(withoutDeadZone.acquires, 0);
}

TEST_F(JoystickTest, TheEleventhJoystickEndsTheEnumerationUncreated) {
  // The loop runs one time more than the limit, so the last offer arrives when every slot is full.
  for (int i = 0; i <= InputDevice::BackEnd::kMaxJoysticks; ++i) Offer(&NewJoystick());
  EXPECT_EQ(lastAnswer_, DIENUM_STOP);
  EXPECT_EQ(input_->GetJoystickCount(), InputDevice::BackEnd::kMaxJoysticks);
  EXPECT_EQ(directInput_.created, size_t(InputDevice::BackEnd::kMaxJoysticks));
  // The last joystick was never created from, so its reference count stays where the fake started
  // it.
  EXPECT_EQ(joysticks_.back().references, 1);  // never touched
}

TEST_F(JoystickTest, ALostJoystickIsAcquiredAgainBeforeItIsRead) {
  FakeJoystick& joystick = NewJoystick();
  Offer(&joystick);
  joystick.state.lX = 32767;
  joystick.state.rgdwPOV[0] = 27000;
  joystick.state.rgbButtons[31] = 0x80;
  // Both errors mean the device must be acquired again; the read then acquires once and polls a
  // second time before taking the state.
  for (HRESULT lost : {DIERR_INPUTLOST, DIERR_NOTACQUIRED}) {
    joystick.pollResult = lost;
    const int acquiresBefore = joystick.acquires;
    const int pollsBefore = joystick.polls;
    JoystickState state;
    EXPECT_EQ(input_->ReadJoystick(0, &state), 1);
    EXPECT_EQ(joystick.acquires, acquiresBefore + 1);
    EXPECT_EQ(joystick.polls, pollsBefore + 2);
    EXPECT_EQ(state.x, 32767);
    EXPECT_EQ(state.hats[0], 27000);
    // Buttons come through as DirectInput's raw byte 0x80, not reduced to 1 as the winmm path
    // does.
    EXPECT_EQ(state.buttons[31], 0x80);
  }
}

TEST_F(JoystickTest, EachIndexReadsItsOwnJoystick) {
  FakeJoystick& first = NewJoystick();
  FakeJoystick& second = NewJoystick();
  Offer(&first);
  Offer(&second);
  second.state.lY = -32768;
  second.state.rgbButtons[4] = 0x80;
  JoystickState state;
  ASSERT_EQ(input_->ReadJoystick(1, &state), 1);
  EXPECT_EQ(state.y, -32768);
  EXPECT_EQ(state.buttons[4], 0x80);
  ASSERT_EQ(input_->ReadJoystick(0, &state), 1);
  // The same state object is reused, so joystick 0's zero y and released button show that the read
  // overwrites it.
  EXPECT_EQ(state.y, 0);
  EXPECT_EQ(state.buttons[4], 0);
  EXPECT_EQ(first.polls, 1);
  EXPECT_EQ(second.polls, 1);
}

// A hidden window standing in for the screen window, which a full-screen switch or a file
// requester in full screen destroys and replaces.
HWND NewScreenWindow() {
  // Without WS_VISIBLE the window stays hidden; it has no parent and belongs to this module.
  return CreateWindowA("STATIC", "screen", 0, 0, 0, 32, 32, nullptr, nullptr,
                       GetModuleHandleA(nullptr), nullptr);
}

class JoystickWindowTest : public JoystickTest {
 protected:
  // A joystick bound to the first screen window, read once there.
  FakeJoystick& BoundJoystick() {
    // The window is set before the offer so the joystick's cooperative level is set up with it.
    input_->backEnd->window = NewScreenWindow();  // as Open leaves it
    FakeJoystick& joystick = NewJoystick();
    // With this flag the fake ties acquisition to the window, so destroying the window breaks
    // further reads.
    joystick.bindsToWindow = true;
    Offer(&joystick);
    joystick.state.lX = 1000;
    joystick.state.rgbButtons[2] = 0x80;
    joystick.state.rgdwPOV[0] = 9000;
    JoystickState state;
    EXPECT_EQ(input_->ReadJoystick(0, &state), 1);
    EXPECT_EQ(state.x, 1000);
    return joystick;
  }

  // The screen window goes.
  void DestroyScreenWindow() { DestroyWindow(static_cast<HWND>(input_->backEnd->window)); }
};

TEST_F(JoystickWindowTest, JoysticksFollowAReplacedWindowAndReadTheirNewState) {
  FakeJoystick& joystick = BoundJoystick();
  DestroyScreenWindow();
  const HWND replacement = NewScreenWindow();
  // SetWindow must rebind every joystick to the new window and keep the exclusive foreground
  // level.
  input_->SetWindow(replacement);
  EXPECT_EQ(joystick.window, replacement);
  EXPECT_EQ(joystick.level, input_levels::kExclusiveForeground);
  joystick.state.lX = -2000;
  joystick.state.rgbButtons[2] = 0;
  JoystickState state;
  // Two reads show that the first read after the switch already gets the new state, not a stale
  // one.
  for (int read = 0; read < 2; ++read) {
    ASSERT_EQ(input_->ReadJoystick(0, &state), 1) << read;
    EXPECT_EQ(state.x, -2000) << read;
    EXPECT_EQ(state.buttons[2], 0) << read;
  }
  // The test created the replacement window, so it destroys it.
  DestroyWindow(replacement);
}

TEST_F(JoystickWindowTest, AJoystickThatCannotBeReadReportsItCentred) {
  FakeJoystick& joystick = BoundJoystick();
  DestroyScreenWindow();  // and nothing takes its place
  JoystickState state;
  state.x = 1000;
  state.buttons[2] = 0x80;
  state.hats[0] = 9000;
  // The read fails and resets the state to centred: axes and buttons become 0 and the hat becomes
  // -1.
  EXPECT_EQ(input_->ReadJoystick(0, &state), 0);
  EXPECT_EQ(state.x, 0);
  EXPECT_EQ(state.buttons[2], 0);
  EXPECT_EQ(state.hats[0], -1);
  EXPECT_GE(joystick.acquires, 2);  // it was tried again
}

TEST_F(JoystickTest, ForceFeedbackCreatesAConstantForceAndStartsIt) {
  FakeJoystick& joystick = NewJoystick();
  joystick.forceFeedback = true;
  FakeEffect& effect = NewEffect();
  joystick.effectsToHandOut = {&effect};
  Offer(&joystick);
  // Arguments after the index: 3 iterations, 250 ms and full x and y; the duration reaches
  // DirectInput in microseconds, 250 ms as 250000.
  input_->ForceFeedback(0, 3, 250, 1, 1);
  ASSERT_EQ(joystick.forces.size(), 1u);
  const CreatedForce& force = joystick.forces[0];
  EXPECT_TRUE(IsEqualGUID(force.type, GUID_ConstantForce));
  EXPECT_EQ(force.flags, DWORD(DIEFF_CARTESIAN | DIEFF_OBJECTOFFSETS));
  EXPECT_EQ(force.magnitude, 10000);
  EXPECT_EQ(force.axes[0], DWORD(DIJOFS_X));
  EXPECT_EQ(force.axes[1], DWORD(DIJOFS_Y));
  EXPECT_EQ(force.directions[0], 32767);
  EXPECT_EQ(force.directions[1], 32767);
  EXPECT_EQ(force.duration, 250000u);
  EXPECT_EQ(force.gain, 10000u);
  EXPECT_EQ(force.triggerButton, DWORD(DIEB_NOTRIGGER));
  EXPECT_FALSE(force.envelope);
  // One reset before creation clears any earlier effect from the device.
  EXPECT_EQ(joystick.resets, 1);
  EXPECT_EQ(effect.starts, 1);
  EXPECT_EQ(effect.startedIterations, 3u);
}

// The expected values fit a rule. Each coordinate is first held to [-1, 1]. Magnitude is 10000
// times half of x squared plus y squared, and each direction is the coordinate times 32767,
// truncated toward zero. For (-3, 0.25), x becomes -1, giving directions -32767 and 8191 and a
// magnitude of 10000 times 1.0625 / 2, which is 5312.
TEST_F(JoystickTest, ForceFeedbackHoldsTheDirectionToItsRange) {
  FakeJoystick& joystick = NewJoystick();
  joystick.forceFeedback = true;
  joystick.effectsToHandOut = {&NewEffect(), &NewEffect(), &NewEffect()};
  Offer(&joystick);
  struct {
    double x, y;
    LONG magnitude, directionX, directionY;
  } const cases[] = {
      {0.5, 0, 1250, 16383, 0},
      {-3, 0.25, 5312, -32767, 8191},
      {0, -0.1, 50, 0, -3276},
  };
  for (const auto& c : cases) {
    input_->ForceFeedback(0, 1, 100, c.x, c.y);
    const CreatedForce& force = joystick.forces.back();
    EXPECT_EQ(force.magnitude, c.magnitude) << c.x << " " << c.y;
    EXPECT_EQ(force.directions[0], c.directionX) << c.x;
    EXPECT_EQ(force.directions[1], c.directionY) << c.y;
  }
}

// The reset before each force removes the last one from the joystick; its object is released
// then, and the last one with the device.
TEST_F(JoystickTest, EachForceReleasesTheOneBefore) {
  FakeJoystick& joystick = NewJoystick();
  joystick.forceFeedback = true;
  FakeEffect& first = NewEffect();
  FakeEffect& second = NewEffect();
  joystick.effectsToHandOut = {&first, &second};
  Offer(&joystick);
  input_->ForceFeedback(0, 1, 100, 1, 0);
  // After the first force, its effect holds one reference.
  EXPECT_EQ(first.references, 1);
  input_->ForceFeedback(0, 1, 100, 0, 1);
  // The second force's reset releases the first effect.
  EXPECT_EQ(first.references, 0);
  EXPECT_EQ(second.references, 1);
  input_.reset();
  EXPECT_EQ(second.references, 0);
  EXPECT_EQ(joystick.references, 0);
}

TEST_F(JoystickTest, ForceFeedbackNeedsAJoystickThatHasIt) {
  FakeJoystick& joystick = NewJoystick();  // no force feedback
  FakeEffect& effect = NewEffect();
  joystick.effectsToHandOut = {&effect};
  Offer(&joystick);
  // Index 0 exists but has no force feedback; -1, 1, 9 and 10 name no joystick. In every case
  // nothing is created and the device is not reset.
  for (int index : {0, -1, 1, 9, 10}) input_->ForceFeedback(index, 1, 100, 1, 1);
  EXPECT_TRUE(joystick.forces.empty());
  EXPECT_EQ(joystick.resets, 0);
}

}  // namespace
