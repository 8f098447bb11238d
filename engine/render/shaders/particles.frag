precision mediump float;

in vec2 fragUv;
in vec4 fragColor;

uniform sampler2D picture;

out vec4 outColor;

void main() {
    outColor = texture(picture, fragUv) * fragColor;
}
