// One flat colour for the whole figure: no light, no fog, so it reads as "behind".
precision mediump float;

uniform vec4 silhouetteColor;

out vec4 outColor;

void main() {
    outColor = silhouetteColor;
}
