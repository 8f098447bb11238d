// The shape of a part hidden behind something solid, from the same instance data as the scene.
precision highp float;

layout(location = 0) in vec3 position;
layout(location = 3) in vec4 model0;
layout(location = 4) in vec4 model1;
layout(location = 5) in vec4 model2;
layout(location = 6) in vec4 model3;

uniform mat4 viewProjection;

void main() {
    gl_Position = viewProjection * mat4(model0, model1, model2, model3) * vec4(position, 1.0);
}
