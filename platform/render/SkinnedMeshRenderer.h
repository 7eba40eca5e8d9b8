#pragma once
// Draws a mesh bent by bones and by blend shapes (dents, squashes), each shape with a weight
// from 0 to 100.

#include <cstddef>
#include <vector>

#include "platform/render/Renderer.h"

namespace klonkeroo {

class SkinnedMeshRenderer : public Renderer {
 public:
  SkinnedMeshRenderer() { Mesh = "BlendSphere"; }

  // By blend-shape index; shapes past the end weigh 0.
  std::vector<float> BlendShapeWeights;

  float GetBlendShapeWeight(std::size_t index) const {
    return index < BlendShapeWeights.size() ? BlendShapeWeights[index] : 0.0f;
  }
  void SetBlendShapeWeight(std::size_t index, float weight) {
    if (index >= BlendShapeWeights.size()) BlendShapeWeights.resize(index + 1, 0.0f);
    BlendShapeWeights[index] = weight;
  }
};

}  // namespace klonkeroo
