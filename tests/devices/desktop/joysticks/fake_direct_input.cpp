/*
 * Implements the FakeJoystick methods that have behaviour. Each checks its arguments the way
 * DirectInput does and records what it was asked in public fields the tests read. With
 * bindsToWindow set, Acquire fails once the window is gone. State reads and polls then need an
 * acquired joystick on a live window, and the cooperative level cannot change while the joystick
 * is readable. CreateEffect hands out the prepared effects in order and records each request.
 */
#include "fake_direct_input.h"

HRESULT FakeJoystick::QueryInterface(REFIID id, void** object) {
  *object = nullptr;
  if (!offersVersion2 || !IsEqualGUID(id, IID_IDirectInputDevice2A)) return E_NOINTERFACE;
  // A successful QueryInterface adds a reference, as COM requires.
  AddRef();
  *object = static_cast<IDirectInputDevice2A*>(this);
  return S_OK;
}

HRESULT FakeJoystick::GetCapabilities(LPDIDEVCAPS capabilities) {
  if (capabilities->dwSize != sizeof(DIDEVCAPS)) return DIERR_INVALIDPARAM;
  capabilities->dwFlags = DIDC_ATTACHED | (forceFeedback ? DIDC_FORCEFEEDBACK : 0);
  return DI_OK;
}

HRESULT FakeJoystick::SetProperty(REFGUID property, LPCDIPROPHEADER header) {
  // DirectInput's predefined properties are small numbers cast to GUID pointers, so they are
  // matched by address.
  if (&property == &DIPROP_DEADZONE) return refusesDeadZone ? DIERR_UNSUPPORTED : DI_OK;
  if (&property == &DIPROP_RANGE) {
    const auto* range = reinterpret_cast<const DIPROPRANGE*>(header);
    // Only a -32768 to 32768 range set by offset is recorded.
    if (range->lMin == -32768 && range->lMax == 32768 && header->dwHow == DIPH_BYOFFSET) {
      rangedAxes.push_back(header->dwObj);
    }
  }
  return DI_OK;
}

HRESULT FakeJoystick::Acquire() {
  // The count includes attempts that fail.
  ++acquires;
  if (bindsToWindow && !IsWindow(window)) return E_HANDLE;
  acquired_ = true;
  return DI_OK;
}

HRESULT FakeJoystick::SetCooperativeLevel(HWND levelWindow, DWORD flags) {
  if (bindsToWindow && Readable()) return DIERR_ACQUIRED;
  level = flags;
  window = levelWindow;
  return DI_OK;
}

HRESULT FakeJoystick::GetDeviceState(DWORD bytes, LPVOID into) {
  if (bytes != sizeof state) return DIERR_INVALIDPARAM;
  if (!Readable()) return DIERR_NOTACQUIRED;
  std::memcpy(into, &state, sizeof state);
  return DI_OK;
}

HRESULT FakeJoystick::Poll() {
  ++polls;
  if (!Readable()) return DIERR_NOTACQUIRED;
  const HRESULT result = pollResult;
  // A preset poll failure is returned once. The next poll succeeds.
  pollResult = DI_OK;  // an acquisition mends it
  return result;
}

HRESULT FakeJoystick::CreateEffect(REFGUID type, LPCDIEFFECT effect, LPDIRECTINPUTEFFECT* created,
                                   LPUNKNOWN) {
  *created = nullptr;
  // With no effects left, creation fails and *created stays null.
  if (effectsToHandOut.empty()) return DIERR_DEVICEFULL;
  CreatedForce force = {};
  force.type = type;
  force.flags = effect->dwFlags;
  force.duration = effect->dwDuration;
  force.gain = effect->dwGain;
  force.triggerButton = effect->dwTriggerButton;
  // At most two axes are recorded, as CreatedForce holds two.
  for (DWORD axis = 0; axis < effect->cAxes && axis < 2; ++axis) {
    force.axes[axis] = effect->rgdwAxes[axis];
    force.directions[axis] = effect->rglDirection[axis];
  }
  // The type-specific parameters are read as a constant force's.
  force.magnitude = static_cast<const DICONSTANTFORCE*>(effect->lpvTypeSpecificParams)->lMagnitude;
  force.envelope = effect->lpEnvelope != nullptr;
  forces.push_back(force);
  *created = effectsToHandOut.front();
  effectsToHandOut.erase(effectsToHandOut.begin());
  return DI_OK;
}
