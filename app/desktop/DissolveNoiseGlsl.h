#pragma once

// The noise a dissolving part fades away by, over the part's own coordinates, in GLSL. The colour
// pass and the shadow pass both splice it in before their main(), so a part casts no shadow from
// exactly the fragments it no longer draws.
#define DUSTLINE_DISSOLVE_NOISE_GLSL                                 \
  "float DissolveNoise(vec3 local) {\n"                              \
  "  vec3 p = fract(floor(local * 10.0) * 0.3183099 + 0.1) * 17.0;\n" \
  "  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));\n"           \
  "}\n"
