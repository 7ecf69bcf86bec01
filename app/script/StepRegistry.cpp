/*
 * Keeps the step kinds in a sorted map whose transparent comparison lets Find take a string_view
 * without building a string; a missing name gives null.
 */
#include "app/script/StepRegistry.h"

namespace Orvessa::Script {

void StepRegistry::Add(std::string name, StepKind kind) {
  m_Kinds[std::move(name)] = std::move(kind);
}

const StepKind* StepRegistry::Find(std::string_view name) const {
  const auto it = m_Kinds.find(name);
  return it == m_Kinds.end() ? nullptr : &it->second;
}

std::vector<std::string> StepRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, kind] : m_Kinds) names.push_back(name);
  return names;
}

}  // namespace Orvessa::Script
