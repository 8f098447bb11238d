// Interface rectangles in pixels, origin bottom-left.
precision highp float;

layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;

uniform vec2 screenSize;

out vec2 fragUv;
out vec4 fragColor;

void main() {
    gl_Position = vec4(position / screenSize * 2.0 - 1.0, 0.0, 1.0);
    fragUv = uv;
    fragColor = color;
}
