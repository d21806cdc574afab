/*
 * Fakes of DirectInput's COM interfaces, so joystick and force-feedback code runs without
 * hardware. Counted supplies AddRef and Release that only count, because the test owns each fake.
 * FakeDirectInput's CreateDevice hands the code under test the next FakeJoystick from its list.
 * The joystick answers as its setup fields say and records acquisitions, polls, resets, ranged
 * axes and requested forces. It hands out FakeEffects from effectsToHandOut, and each FakeEffect
 * records its Start calls. A test sets the answer fields, runs the code under test, then reads the
 * record fields. Methods the code does not use mostly answer E_NOTIMPL.
 */
#pragma once
// Stand-ins for DirectInput's objects, so that the joystick and force-feedback code can be
// driven without a joystick: each counts its references and records what it was asked.
#include <cstring>
#include <vector>

#include "devices/desktop/direct_input.h"

// Reference counting without freeing: the fakes live in the test.
template <typename Interface>
class Counted : public Interface {
 public:
  // Starts at 1 for the reference a created object is handed out with.
  int references = 1;

  ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++references); }
  // Release never deletes, even at 0. A test can compare references with 1 to check that AddRef
  // and Release calls balance.
  ULONG STDMETHODCALLTYPE Release() override { return ULONG(--references); }
};

class FakeEffect : public Counted<IDirectInputEffect> {
 public:
  // The iteration count of the last Start call.
  DWORD startedIterations = 0;
  int starts = 0;

  // Every interface request is refused.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEffectGuid(LPGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetParameters(LPDIEFFECT, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetParameters(LPCDIEFFECT, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Start(DWORD iterations, DWORD) override {
    startedIterations = iterations;
    ++starts;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Stop() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetEffectStatus(LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Download() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Unload() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE) override { return E_NOTIMPL; }
};

// What a force-feedback joystick was asked to create.
struct CreatedForce {
  GUID type;
  DWORD flags;
  DWORD duration;
  DWORD gain;
  DWORD triggerButton;
  // Only the first two of the requested axes are kept, and directions follows axes index for
  // index.
  DWORD axes[2];
  LONG directions[2];
  LONG magnitude;
  // Whether the request gave an envelope at all.
  bool envelope;
};

class FakeJoystick : public Counted<IDirectInputDevice2A> {
 public:
  // How the joystick answers.
  bool offersVersion2 = true;
  // When set, setting a dead zone fails with DIERR_UNSUPPORTED.
  bool refusesDeadZone = false;
  // Adds DIDC_FORCEFEEDBACK to the capability flags.
  bool forceFeedback = false;
  // The next Poll returns this, after which it resets to DI_OK.
  HRESULT pollResult = DI_OK;
  // Copied out by GetDeviceState.
  DIJOYSTATE state = {};
  // Bound to its window as DirectInput binds a joystick: acquired only while that window
  // exists, unacquired when it goes, read only while acquired, and its level changed only
  // while not acquired.
  bool bindsToWindow = false;

  // What it saw.
  int acquires = 0;
  int unacquires = 0;
  int polls = 0;
  int resets = 0;
  // The flags and window from the last accepted SetCooperativeLevel.
  DWORD level = 0;
  HWND window = nullptr;
  // The dwObj of each accepted axis range.
  std::vector<DWORD> rangedAxes;
  // When this is empty, CreateEffect fails with DIERR_DEVICEFULL.
  std::vector<FakeEffect*> effectsToHandOut;
  // Holds one entry per effect handed out.
  std::vector<CreatedForce> forces;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  HRESULT STDMETHODCALLTYPE GetCapabilities(LPDIDEVCAPS capabilities) override;
  HRESULT STDMETHODCALLTYPE EnumObjects(LPDIENUMDEVICEOBJECTSCALLBACKA, LPVOID, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetProperty(REFGUID, LPDIPROPHEADER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetProperty(REFGUID property, LPCDIPROPHEADER header) override;
  HRESULT STDMETHODCALLTYPE Acquire() override;
  HRESULT STDMETHODCALLTYPE Unacquire() override {
    ++unacquires;
    // Unacquire always succeeds, and even an unbound joystick forgets its acquisition.
    acquired_ = false;
    return DI_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceState(DWORD bytes, LPVOID into) override;
  HRESULT STDMETHODCALLTYPE GetDeviceData(DWORD, LPDIDEVICEOBJECTDATA, LPDWORD, DWORD) override {
    return E_NOTIMPL;
  }
  // Any data format is accepted.
  HRESULT STDMETHODCALLTYPE SetDataFormat(LPCDIDATAFORMAT) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE SetEventNotification(HANDLE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetCooperativeLevel(HWND levelWindow, DWORD flags) override;
  HRESULT STDMETHODCALLTYPE GetObjectInfo(LPDIDEVICEOBJECTINSTANCEA, DWORD, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceInfo(LPDIDEVICEINSTANCEA) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD, REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CreateEffect(REFGUID type, LPCDIEFFECT effect,
                                         LPDIRECTINPUTEFFECT* created, LPUNKNOWN) override;
  HRESULT STDMETHODCALLTYPE EnumEffects(LPDIENUMEFFECTSCALLBACKA, LPVOID, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetEffectInfo(LPDIEFFECTINFOA, REFGUID) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetForceFeedbackState(LPDWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SendForceFeedbackCommand(DWORD command) override {
    // Only resets are counted. Other commands succeed without a trace.
    if (command == DISFFC_RESET) ++resets;
    return DI_OK;
  }
  HRESULT STDMETHODCALLTYPE EnumCreatedEffectObjects(LPDIENUMCREATEDEFFECTOBJECTSCALLBACK,
                                                     LPVOID, DWORD) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Escape(LPDIEFFESCAPE) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Poll() override;
  HRESULT STDMETHODCALLTYPE SendDeviceData(DWORD, LPCDIDEVICEOBJECTDATA, LPDWORD,
                                           DWORD) override {
    return E_NOTIMPL;
  }

 private:
  // Whether a joystick bound to its window may be read.
  bool Readable() const { return !bindsToWindow || (acquired_ && IsWindow(window)); }

  // Set by a successful Acquire and cleared by Unacquire. It is consulted only when bindsToWindow
  // is set.
  bool acquired_ = false;
};

// Hands out its joysticks, in order, to CreateDevice; a null entry fails that creation.
class FakeDirectInput : public Counted<IDirectInputA> {
 public:
  std::vector<FakeJoystick*> devices;
  // Counts every call, including failed ones, so the next call takes the next entry.
  size_t created = 0;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  HRESULT STDMETHODCALLTYPE CreateDevice(REFGUID, LPDIRECTINPUTDEVICEA* device,
                                         LPUNKNOWN) override {
    // A call past the end of the list gets null and fails the same way as a null entry.
    FakeJoystick* next = created < devices.size() ? devices[created] : nullptr;
    ++created;
    *device = next;
    return next != nullptr ? DI_OK : DIERR_DEVICENOTREG;
  }
  HRESULT STDMETHODCALLTYPE EnumDevices(DWORD, LPDIENUMDEVICESCALLBACKA, LPVOID,
                                        DWORD) override {
    // Reports no devices: the callback is never called.
    return DI_OK;
  }
  HRESULT STDMETHODCALLTYPE GetDeviceStatus(REFGUID) override { return DI_OK; }
  HRESULT STDMETHODCALLTYPE RunControlPanel(HWND, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Initialize(HINSTANCE, DWORD) override { return DI_OK; }
};
