#pragma once

#include <vector>

namespace netprot {

// A growable 1-based array of singles: parameters, results and curve points of a component.
// Reads outside 1..count give 0 and writes outside it are ignored.
class TRearr {
 public:
  // n > 0: n elements, all 0; n <= 0: no elements.
  void CreArr(int n);
  void DelArr();

  void Putval(int i, float value);
  void Getval(int i, float& value) const { value = Getval(i); }
  float Getval(int i) const;

  void Clear();
  // Largest and smallest element; both 0 without elements.
  void MaxMin(float& max, float& min) const;
  int NumberOfElements() const { return static_cast<int>(values_.size()); }
  // Copies elements 1..min(count, other's count) from `other`; the rest stays as it was.
  void CopyFromArray(const TRearr& other);

  // The element block for bulk access (element i at position i-1); null without elements.
  void GetPtr(float*& ptr) { ptr = values_.empty() ? nullptr : values_.data(); }
  float* GetPtr() { return values_.empty() ? nullptr : values_.data(); }
  const float* GetPtr() const { return values_.empty() ? nullptr : values_.data(); }

 private:
  bool InRange(int i) const { return i >= 1 && i <= NumberOfElements(); }

  std::vector<float> values_;
};

}  // namespace netprot
