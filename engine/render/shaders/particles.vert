// Camera-facing particle discs, already placed in the world on the CPU.
precision highp float;

layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

uniform mat4 viewProjection;

out vec2 fragUv;
out vec4 fragColor;

void main() {
    fragUv = uv;
    fragColor = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
