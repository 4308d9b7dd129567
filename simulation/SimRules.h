#pragma once
// The rules of a simulated day, on the simulation's flags.
#include <cstdint>

#include "records/SimVariables.h"

namespace sim {

// r(N): a fresh 15-bit draw scaled to 0..N (N only for the top draw).
int32_t RandomTerm(int32_t n);

// The rules of a day; each works on the flags only.
void PrepareDay(CSimVariables& v);
void ResetDay(CSimVariables& v);
// The event found at the current place (0 none); sets 4110, 4112 and the combo count.
int32_t FindSlotPattern(CSimVariables& v);
void SimulatePlace(CSimVariables& v);
// Applies the current place's result; returns the event label to call, 0 for none.
int32_t ApplyPlaceResult(CSimVariables& v);
void ComputeDayProceeds(CSimVariables& v);
void AddProceedsToTotal(CSimVariables& v);
void ComputeSalaries(CSimVariables& v);
// The payroll total of the marked heroines (the first eight of them); stored in 4602.
int32_t ComputeTotalSalary(CSimVariables& v);
void PaySalaries(CSimVariables& v);

}  // namespace sim
