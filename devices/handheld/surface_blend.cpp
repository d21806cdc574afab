/*
 * Per-row pixel loops for the software drawing paths. DrawRow565 chooses among them;
 * BlendRowKeyed565 picks alpha, additive or keyed copy by the sign of the factor, and the alpha
 * and additive forms hand each non-key pixel to the rgb565 blend helpers.
 */
#include "devices/handheld/surface_blend.h"

#include <cstring>

#include "devices/handheld/colour565.h"

// The loops are written so that the compiler turns them into vector code: every pixel is
// stored (a skipped one keeps its old value) and the channel arithmetic stays in 16 bits.

void CopyRow565(const uint16_t* source, uint16_t* dest, int32_t count) {
  // A count of zero or less copies nothing; memcpy needs rows that do not overlap.
  if (count > 0) std::memcpy(dest, source, size_t(count) * sizeof(uint16_t));
}

void CopyRowKeyed565(const uint16_t* source, uint16_t* dest, int32_t count, uint16_t key) {
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t s = source[i];
    // A key pixel stores the destination's own value back instead of skipping the store.
    dest[i] = s != key ? s : dest[i];
  }
}

namespace {

void AlphaRowKeyed(const uint16_t* source, uint16_t* dest, int32_t count, uint32_t a,
                   uint16_t key) {
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t s = source[i];
    const uint16_t d = dest[i];
    dest[i] = s != key ? rgb565::BlendAlpha(s, d, a) : d;
  }
}

void AdditiveRowKeyed(const uint16_t* source, uint16_t* dest, int32_t count, uint32_t f,
                      uint16_t key) {
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t s = source[i];
    const uint16_t d = dest[i];
    dest[i] = s != key ? rgb565::BlendAdditive(s, d, f) : d;
  }
}

}  // namespace

void BlendRowKeyed565(const uint16_t* source, uint16_t* dest, int32_t count, int32_t factor,
                      uint16_t key) {
  if (factor < 0) {
    // A factor of -128 passes 128, giving the source a weight of 128 / 256.
    AlphaRowKeyed(source, dest, count, uint32_t(-factor), key);
  } else if (factor > 0) {
    AdditiveRowKeyed(source, dest, count, uint32_t(factor), key);
  } else {
    CopyRowKeyed565(source, dest, count, key);
  }
}

void DrawRow565(const uint16_t* source, uint16_t* dest, int32_t count, int32_t factor,
                bool keyed, uint16_t key) {
  // With any blend factor the key is skipped even when keyed is false.
  if (factor != 0) {
    BlendRowKeyed565(source, dest, count, factor, key);
  } else if (keyed) {
    CopyRowKeyed565(source, dest, count, key);
  } else {
    CopyRow565(source, dest, count);
  }
}
