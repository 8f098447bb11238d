// Lit meshes, drawn instanced: every copy of a shape with the same texture in one call.
precision highp float;

layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;
layout(location = 7) in vec4 color;
layout(location = 8) in vec4 surface;  // x: 1 where shadows fall on it; yzw: its own light

uniform mat4 viewProjection;
uniform mat4 sunViewProjection;
// How far along its normal a surface point moves before it looks itself up in the shadow map,
// so a lit face never shadows itself.
uniform float shadowNormalOffset;

out vec3 worldPosition;
out vec3 worldNormal;
out vec2 fragUv;
out vec4 fragColor;
out vec3 sunPosition;
out vec4 surfaceFlags;  // as surface: x 1 where shadows fall on it, yzw its own light

void main() {
    mat4 model = mat4(model0, model1, model2, model3);
    vec4 world = model * vec4(position, 1.0);
    worldPosition = world.xyz;
    worldNormal = normalize(transpose(inverse(mat3(model))) * normal);
    fragUv = uv;
    fragColor = color;
    surfaceFlags = surface;
    vec4 sun = sunViewProjection * vec4(world.xyz + worldNormal * shadowNormalOffset, 1.0);
    sunPosition = sun.xyz * 0.5 + 0.5;
    gl_Position = viewProjection * world;
}
