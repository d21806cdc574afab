#pragma once
// Row loops of the software drawing paths: one row of source pixels onto one row of the
// destination. Key pixels of the source are skipped by the keyed and blended forms.
#include <cstdint>

// Copies every pixel.
void CopyRow565(const uint16_t* source, uint16_t* dest, int32_t count);

// Copies the pixels that are not the key.
void CopyRowKeyed565(const uint16_t* source, uint16_t* dest, int32_t count, uint16_t key);

// Combines the pixels that are not the key into the destination with the blend factor of the
// video driver: negative alpha (source weight -factor / 256), positive additive, 0 copy.
void BlendRowKeyed565(const uint16_t* source, uint16_t* dest, int32_t count, int32_t factor,
                      uint16_t key);

// The row loop a drawing path needs: blending on, or else the keyed or the plain copy.
void DrawRow565(const uint16_t* source, uint16_t* dest, int32_t count, int32_t factor,
                bool keyed, uint16_t key);
