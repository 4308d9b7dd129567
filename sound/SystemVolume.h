#pragma once
// The desktop's volumes of the speakers (master), the wave output and CD audio, read and
// set on the system mixer. The level functions use a scale of 0..65536 whatever the
// range of the card's control; for a control of 0..65535 a level is the control's value.
#include <cstdint>

// The line's volume control: finds the line by component type, its volume control, and
// reads the value. Each output may be null; they are filled only when every step worked.
// The mixer result code of the last step (0 = success).
uint32_t GetLineVolume(uint32_t device, uint32_t componentType, uint32_t* value, int32_t* minimum,
                       int32_t* maximum, uint32_t* steps);
// Clamps the value to the control's bounds and writes it when it differs from the
// current value. The result code of the last step.
uint32_t SetLineVolume(uint32_t device, uint32_t componentType, uint32_t value);

bool GetMasterLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps);
bool GetWaveLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps);
bool GetCdLineVolume(uint32_t device, uint32_t* value, int32_t* minimum, int32_t* maximum, uint32_t* steps);
bool SetMasterLineVolume(uint32_t device, uint32_t value);
bool SetWaveLineVolume(uint32_t device, uint32_t value);
bool SetCdLineVolume(uint32_t device, uint32_t value);

// Levels 0..65536 of the lines of device 0; 1 on success, 0 (level unchanged) when the
// line cannot be read or its control has no range.
int GetMasterVolume(uint32_t device, int32_t* level);
int GetWaveVolume(uint32_t device, int32_t* level);
int GetCdVolume(uint32_t device, int32_t* level);
// Writes a level (clamped to 0..65536) to the line; false when the line cannot be read
// or its control has no range.
bool SetMasterVolume(uint32_t device, int32_t level);
bool SetWaveVolume(uint32_t device, int32_t level);
bool SetCdVolume(uint32_t device, int32_t level);

// The scale of the level functions for a control of minimum..maximum (maximum above
// minimum). Where the range fits the scale, level = (65536 / range) x (value - minimum),
// the quotient taken in whole numbers first; a wider range is scaled down in proportion.
int32_t MixerValueToLevel(uint32_t value, int32_t minimum, int32_t maximum);
// The inverse: the control value a level stands for.
uint32_t MixerLevelToValue(int32_t level, int32_t minimum, int32_t maximum);
