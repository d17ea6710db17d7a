// The dispatch table and one pass over the change set.
//
// Every tweak identifier 0..MAX_TWEAKS maps to its work: the catalogue rows
// through the accessor, or a code tweak. A pass visits the pending identifiers
// (change-set entry exactly 1) in ascending order. Each identifier runs inside
// its own guard: a failure is recorded with the identifier and the pass goes on
// with the next one, so callers never see a half-run pass.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "form/form.h"
#include "tweaks/catalogue.h"
#include "tweaks/tweak_accessor.h"

namespace ost::tweaks {

constexpr int MAX_TWEAKS = 300;
constexpr int kLastTweak = 294;  // 0..294 have behaviour, except 157 and 158
// Whether the identifier has behaviour of its own (157, 158 and 295.. do nothing).
bool isDefinedTweak(int id);
using ChangeSet = std::array<uint8_t, MAX_TWEAKS + 1>;

using Work = std::function<void(PassContext&)>;

class DispatchTable {
public:
    // Appends a step to an identifier's work (several steps run in order).
    void add(int id, Work w);
    bool has(int id) const;
    const std::vector<Work>& work(int id) const { return table_.at(id); }
    // Identifiers with work, ascending.
    std::vector<int> identifiers() const;

private:
    std::array<std::vector<Work>, MAX_TWEAKS + 1> table_;
};

// Collects the pending identifiers in ascending order.
std::vector<int> pendingIdentifiers(const ChangeSet& Tool);

// Runs the work of every pending identifier, each one guarded. A defined
// identifier without work is recorded as a failure.
// Returns the identifiers visited, in order.
std::vector<int> dispatch(const DispatchTable& table, const ChangeSet& Tool, PassContext& ctx);

// Registers every catalogue row with the check box of that name on the form,
// plus the extra steps some identifiers take after their calls:
//  55  the three desktop-icon boxes are enabled only while "no desktop" is unticked;
//  90  "deny all removable storage" greys the two captions and disables the six boxes 84..89;
//  64, 65  skipped when 0 < totalMemoryGiB() < 1.9.
// A machine-only row reads HKEY_LOCAL_MACHINE and writes nothing in current-user mode.
// A row whose control is not on the form throws std::out_of_range.
void registerCatalogue(DispatchTable& table, form::Form& form, std::span<const CatalogueRow> rows,
                       std::function<double()> totalMemoryGiB);

}  // namespace ost::tweaks
