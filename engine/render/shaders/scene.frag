// Ambient light, the sun (with its shadow map), up to four point lights, and fog by distance.
// The renderer builds one variant per number of point lights (POINT_LIGHTS, 0 to 4) and draws
// each batch with the lights that reach it, one without the shadow map's looks for surfaces no
// shadow falls on (RECEIVES_SHADOWS 0), and one without fog for scenes without it (FOG 0): a
// software renderer pays for a loop or a branch even where it adds nothing.
precision highp float;
precision highp sampler2DShadow;

in vec3 worldPosition;
in vec3 worldNormal;
in vec2 fragUv;
in vec4 fragColor;
in vec3 sunPosition;
in vec4 surfaceFlags;  // x: 1 where shadows fall on it; yzw: its own light, whatever the lighting

uniform sampler2D picture;
uniform sampler2DShadow shadowMap;
uniform vec2 shadowTexel;  // the size of one shadow map texel in its 0..1 coordinates
uniform float shadowStrength;  // 0: the sun casts no shadows this frame
uniform vec3 ambient;
uniform vec3 sunDirection;
uniform vec3 sunColor;
uniform vec4 pointPositions[4];  // xyz and range
uniform vec3 pointColors[4];
uniform vec3 cameraPosition;
uniform vec3 fogColor;
uniform float fogDensity;

out vec4 outColor;

#ifndef POINT_LIGHTS
#define POINT_LIGHTS 4
#endif
#ifndef RECEIVES_SHADOWS
#define RECEIVES_SHADOWS 1
#endif
#ifndef FOG
#define FOG 1
#endif

// The share of sunlight that reaches this point: four filtered looks around it give a soft edge.
float sunlight() {
#if RECEIVES_SHADOWS
    float shadowed = surfaceFlags.x;
    if (shadowStrength * shadowed <= 0.0 || any(lessThan(sunPosition, vec3(0.0))) ||
        any(greaterThan(sunPosition, vec3(1.0)))) {
        return 1.0;
    }
    vec2 d = shadowTexel * 0.75;
    float lit = texture(shadowMap, vec3(sunPosition.xy + vec2(-d.x, -d.y), sunPosition.z)) +
                texture(shadowMap, vec3(sunPosition.xy + vec2(d.x, -d.y), sunPosition.z)) +
                texture(shadowMap, vec3(sunPosition.xy + vec2(-d.x, d.y), sunPosition.z)) +
                texture(shadowMap, vec3(sunPosition.xy + vec2(d.x, d.y), sunPosition.z));
    return mix(1.0, lit * 0.25, shadowStrength * shadowed);
#else
    return 1.0;
#endif
}

void main() {
    vec3 n = normalize(worldNormal);
    float facing = max(dot(n, -sunDirection), 0.0);
    vec3 light = ambient + sunColor * facing * (facing > 0.0 ? sunlight() : 1.0);
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 toLight = pointPositions[i].xyz - worldPosition;
        float fade = clamp(1.0 - length(toLight) / pointPositions[i].w, 0.0, 1.0);
        light += pointColors[i] * max(dot(n, normalize(toLight)), 0.0) * fade * fade;
    }
    vec4 surface = texture(picture, fragUv) * fragColor;
    vec3 lit = surface.rgb * light + surfaceFlags.yzw;
#if FOG
    float distance = length(cameraPosition - worldPosition);
    float fog = fogDensity > 0.0 ? exp(-pow(fogDensity * distance, 2.0)) : 1.0;
    outColor = vec4(mix(fogColor, lit, fog), surface.a);
#else
    outColor = vec4(lit, surface.a);
#endif
}
